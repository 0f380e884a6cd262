#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/ScriptAction.h"

struct ScriptParseError {
    int line = 0;  // 1-based; 0 when the file itself could not be read
    std::string message;
};

// On error `actions` is empty: a script runs whole or not at all.
struct ScriptParseResult {
    std::vector<ScriptAction> actions;  // stably sorted by time: equal times keep file order
    std::optional<ScriptParseError> error;
};

// Parses the headless script language of docs/scripts.md into plain data; stops at the first
// bad line. The rules that page leaves open:
// - Lines end at '\n'; a trailing '\r' and a leading UTF-8 byte order mark are ignored. Words are
//   separated by spaces or tabs. Blank lines and comment lines are skipped.
// - `#` starts a comment when it is the first non-blank character of a line, or when it follows
//   a blank and is followed by a blank or the end of the line. So "C#", "#3" and "a#b" stay text,
//   "#! flags: ..." lines are comments, and "at 1 tap 5 5 # note" ends at the second 5. This
//   holds inside the free texts too: a console line containing " # " cannot be expected.
// - Every action line is `at TIME ACTION ...`; TIME is a non-negative decimal number of seconds.
//   Times need not be in order. Action words are lower case.
// - Numbers are decimal (sign, fraction and exponent allowed) and finite. Any `X Y` may be
//   written `world X Y`. A path's duration must be positive.
// - Free texts (`type`, `expect log`, the VALUE of `expect pref` and `expect field`) and the
//   names that may contain blanks (`click NAME`, `screenshot FILE`, the NAME of
//   `expect active NAME true|false|absent`, which is everything before the last word) run to the
//   end of the line: inner spacing is kept, blanks at either end are dropped.
// - `expect pref KEY absent` is the absence check; KEY and an event NAME are one word each.
//   Event parameters are `param=value` words, split at the first '='; the value may be empty.
class ScriptParser final {
public:
    ScriptParser() = delete;

    static ScriptParseResult Parse(std::string_view text);
    static ScriptParseResult ParseFile(const std::filesystem::path& file);
};

// "FILE:LINE: MESSAGE", or "FILE: MESSAGE" for an error at line 0.
std::string Format(const ScriptParseError& error, const std::string& file);
