/*
 * Turns the text of a headless script into a list of actions sorted by time, or into one error for
 * the first bad line. ParseFile() loads the file and passes its content to Parse(), which strips
 * comments and sends each remaining line through ReadLine() and ReadAction() to the reader for its
 * verb. The readers share one Words cursor, so each must take its words in script order. They
 * report a bad line by throwing LineError, which Parse() catches and pairs with the line number.
 */
#include "platform/script/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/core/NumberText.h"

namespace {

// Must list the same characters as IsBlank(): trimming and word splitting use this list, the
// comment rule uses the function.
constexpr std::string_view Blanks = " \t";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the argument, so it is valid only as long as the text behind it. Text
// made only of blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// The comment rule is documented in the header; it keeps "C#" and "MaxLevel #2"-like words
// intact while still allowing a trailing "# note".
std::string_view StripComment(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return {};
    // Starts at 1 because a leading '#' was handled above, which also keeps line[i - 1] in range.
    // In "at 1 click C# # note" the first '#' follows a letter and stays; the second has blanks on
    // both sides, so the line becomes "at 1 click C#".
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '#' && IsBlank(line[i - 1]) &&
            (i + 1 == line.size() || IsBlank(line[i + 1])))
            return Trim(line.substr(0, i));
    }
    return line;
}

std::optional<double> ToNumber(std::string_view text) {
    return ParseFiniteNumber(text);
}

std::string Quoted(std::string_view verb) {
    return "'" + std::string(verb) + "'";
}

// A bad line; caught in Parse and turned into the result's error.
struct LineError {
    std::string message;
};

// The words of one comment-free, trimmed line, taken from the front.
class Words final {
public:
    explicit Words(std::string_view line) : _rest(line) {}

    bool Empty() const { return _rest.empty(); }
    std::string_view Rest() const { return _rest; }

    // Trims what remains after the word, so Rest() begins at the next word and Empty() is true as
    // soon as the last one is taken. On an empty line find_first_of gives npos, min turns that
    // into 0, and an empty view comes back; callers use this to notice a missing word.
    std::string_view Next() {
        const size_t end = std::min(_rest.find_first_of(Blanks), _rest.size());
        const std::string_view word = _rest.substr(0, end);
        _rest = Trim(_rest.substr(end));
        return word;
    }

private:
    std::string_view _rest;
};

// Called after a verb's last argument, so that extra words fail the line instead of being ignored.
void ExpectEnd(const Words& words, std::string_view verb) {
    if (!words.Empty())
        throw LineError{"trailing text '" + std::string(words.Rest()) + "' after " + Quoted(verb)};
}

// Takes two words, or three when the first is "world", and leaves the rest for the caller, which
// lets ReadPath() call it in a loop. "540 960" gives {540, 960, false} and "world 1.5 2" gives
// {1.5, 2, true}.
ScriptPoint ReadPoint(Words& words, std::string_view verb) {
    const std::string_view first = words.Next();
    if (first == "world") {
        const std::optional<double> x = ToNumber(words.Next());
        const std::optional<double> y = ToNumber(words.Next());
        if (!x || !y) throw LineError{"'world' must be followed by two numbers"};
        return {*x, *y, true};
    }
    const std::optional<double> x = ToNumber(first);
    if (!x)
        throw LineError{Quoted(verb) + " expects X Y or world X Y, got '" + std::string(first) +
                        "'"};
    if (words.Empty())
        throw LineError{Quoted(verb) + " needs X Y, got only '" + std::string(first) + "'"};
    const std::string_view second = words.Next();
    const std::optional<double> y = ToNumber(second);
    if (!y)
        throw LineError{Quoted(verb) + " expects a number for Y, got '" + std::string(second) +
                        "'"};
    return {*x, *y, false};
}

// Takes the verb's name from action.verb, so the caller must set that first.
void ReadSinglePoint(Words& words, ScriptAction& action) {
    const std::string_view verb = ToString(action.verb);
    if (words.Empty()) throw LineError{Quoted(verb) + " needs a point X Y"};
    action.points.push_back(ReadPoint(words, verb));
    ExpectEnd(words, verb);
}

// Reads the duration, then points until the line is used up. "path 0.5 100 200 world 1 2" gives a
// duration of 0.5 and two points, one in window pixels and one in world units.
void ReadPath(Words& words, ScriptAction& action) {
    const std::string shape = "'path' needs a duration and at least two points";
    if (words.Empty()) throw LineError{shape};
    const std::string_view durationWord = words.Next();
    const std::optional<double> duration = ToNumber(durationWord);
    if (!duration)
        throw LineError{"'path' expects a duration in seconds, got '" + std::string(durationWord) +
                        "'"};
    if (*duration <= 0)
        throw LineError{"'path' duration must be positive, got '" + std::string(durationWord) +
                        "'"};
    action.duration = *duration;
    while (!words.Empty()) action.points.push_back(ReadPoint(words, "path"));
    if (action.points.size() < 2) throw LineError{shape};
}

// Returns everything left, inner blanks included, so a name or text may have several words. It
// does not advance the cursor, so it has to be the last read on a line.
std::string RequireRest(const Words& words, std::string message) {
    if (words.Empty()) throw LineError{std::move(message)};
    return std::string(words.Rest());
}

void ReadExpectPref(Words& words, ScriptAction& action) {
    const std::string shape = "'expect pref' needs KEY VALUE or KEY absent";
    action.name = std::string(words.Next());
    if (action.name.empty() || words.Empty()) throw LineError{shape};
    action.text = std::string(words.Rest());
    // The whole remainder must equal "absent" to switch the verb; "absent today" is still an
    // ordinary value. The text is cleared so that the keyword is not taken for an expected value.
    if (action.text == "absent") {
        action.verb = ScriptVerb::ExpectPrefAbsent;
        action.text.clear();
    }
}

void ReadExpectEvent(Words& words, ScriptAction& action) {
    action.name = std::string(words.Next());
    if (action.name.empty()) throw LineError{"'expect event' needs an event NAME"};
    while (!words.Empty()) {
        const std::string_view word = words.Next();
        // Splits at the first '=', so "a=b=c" gives the name "a" and the value "b=c". An empty
        // value, as in "a=", is accepted, but an empty name is not. Values cannot contain blanks,
        // because the words were split on them.
        const size_t equals = word.find('=');
        if (equals == std::string_view::npos || equals == 0)
            throw LineError{"'expect event' parameters are param=value, got '" + std::string(word) +
                            "'"};
        action.params.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
}

void ReadExpectActive(const Words& words, ScriptAction& action) {
    const std::string shape = "'expect active' needs NAME and true, false or absent";
    const std::string_view rest = words.Rest();
    // The state is the last word and everything before it is the name, so "Pause Menu false"
    // checks the object "Pause Menu". A single word has no blank to split at and is refused.
    const size_t split = rest.find_last_of(Blanks);
    if (split == std::string_view::npos) throw LineError{shape};
    const std::string_view state = rest.substr(split + 1);
    if (state == "true") {
        action.flag = true;
    } else if (state == "false") {
        action.flag = false;
    } else if (state == "absent") {
        action.verb = ScriptVerb::ExpectActiveAbsent;
    } else {
        throw LineError{"'expect active' takes true, false or absent, got '" + std::string(state) +
                        "'"};
    }
    action.name = std::string(Trim(rest.substr(0, split)));
}

void ReadExpectField(Words& words, ScriptAction& action) {
    const std::string_view target = words.Next();
    const size_t dot = target.find('.');
    // Tested before the dot, so a missing word gets its own message rather than one quoting an
    // empty string.
    if (target.empty()) throw LineError{"'expect field' needs COMPONENT.FIELD"};
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size())
        throw LineError{"'expect field' needs COMPONENT.FIELD, got '" + std::string(target) + "'"};
    action.name = std::string(target);
    action.text = RequireRest(words, "'expect field' needs a VALUE after '" + action.name + "'");
}

// CLIP [volume V]: the clip was played, at that volume when one is given.
void ReadExpectSound(Words& words, ScriptAction& action) {
    action.name = std::string(words.Next());
    if (action.name.empty()) throw LineError{"'expect sound' needs a CLIP such as Sounds/Win"};
    // With no volume given, action.text stays empty, and that is how the two forms differ in the
    // parsed action.
    if (words.Empty()) return;
    const std::string_view keyword = words.Next();
    if (keyword != "volume")
        throw LineError{"'expect sound' takes CLIP [volume V], got '" + std::string(keyword) + "'"};
    const std::string_view value = words.Next();
    if (value.empty()) throw LineError{"'expect sound' needs a number after 'volume'"};
    char* end = nullptr;
    // strtod needs a terminated string, which a view into the line does not provide.
    const std::string text(value);
    const double volume = std::strtod(text.c_str(), &end);
    // An end pointer still at the start means no number was read; one short of the terminator
    // means characters were left over, as in "0.5x".
    if (end == text.c_str() || *end != '\0' || volume < 0 || volume > 1)
        throw LineError{"'expect sound' volume is a number from 0 to 1, got '" + text + "'"};
    // The volume is kept as written, not as the parsed number.
    action.text = text;
    if (!words.Empty())
        throw LineError{"trailing text '" + std::string(words.Rest()) + "' after 'expect sound'"};
}

// Sets the verb before calling the reader, because the pref and active readers may replace it with
// their "absent" form.
void ReadExpect(Words& words, ScriptAction& action) {
    const std::string_view kind = words.Next();
    if (kind == "pref") {
        action.verb = ScriptVerb::ExpectPref;
        ReadExpectPref(words, action);
    } else if (kind == "log") {
        action.verb = ScriptVerb::ExpectLog;
        action.text = RequireRest(words, "'expect log' needs the TEXT of a console line");
    } else if (kind == "event") {
        action.verb = ScriptVerb::ExpectEvent;
        ReadExpectEvent(words, action);
    } else if (kind == "active") {
        action.verb = ScriptVerb::ExpectActive;
        ReadExpectActive(words, action);
    } else if (kind == "field") {
        action.verb = ScriptVerb::ExpectField;
        ReadExpectField(words, action);
    } else if (kind == "sound") {
        action.verb = ScriptVerb::ExpectSound;
        ReadExpectSound(words, action);
    } else if (kind.empty()) {
        throw LineError{"'expect' needs pref, log, event, active, field or sound"};
    } else {
        throw LineError{"unknown action 'expect " + std::string(kind) + "'"};
    }
}

// Actions that take no arguments at all.
std::optional<ScriptVerb> BareVerb(std::string_view word) {
    if (word == "up") return ScriptVerb::Up;
    if (word == "pause") return ScriptVerb::Pause;
    if (word == "resume") return ScriptVerb::Resume;
    if (word == "quit") return ScriptVerb::Quit;
    if (word == "prefs") return ScriptVerb::Prefs;
    return std::nullopt;
}

// autoplay [variant K | wrong K] [seconds S]
void ReadAutoplay(Words& words, ScriptAction& action) {
    // Holds the word still to be judged: each optional part that matches uses it up and fetches
    // the next. The order is therefore fixed, and "seconds 2 variant 1" fails at "variant".
    std::string_view word = words.Next();
    if (word == "variant" || word == "wrong") {
        action.name = std::string(word);
        const std::string_view k = words.Next();
        const std::optional<double> index = ToNumber(k);
        // The number is parsed as a double, so whole values are checked with floor: 2 passes, 2.5
        // does not. The upper limit has to be tested before the cast, since converting a double
        // that does not fit in an int is undefined.
        if (!index || *index < 1 || *index != std::floor(*index) ||
            *index > std::numeric_limits<int>::max())
            throw LineError{"'autoplay " + action.name + "' needs a stroke number from 1, got '" +
                            std::string(k) + "'"};
        action.index = static_cast<int>(*index);
        word = words.Next();
    }
    if (word == "seconds") {
        const std::string_view s = words.Next();
        const std::optional<double> seconds = ToNumber(s);
        if (!seconds || *seconds <= 0)
            throw LineError{"'autoplay seconds' needs a positive duration, got '" + std::string(s) +
                            "'"};
        // Without "seconds" the duration stays 0, which stands for the stroke's own duration.
        action.duration = *seconds;
        word = words.Next();
    }
    if (!word.empty())
        throw LineError{"unexpected '" + std::string(word) +
                        "' after 'autoplay' (autoplay [variant K | wrong K] [seconds S])"};
}

std::optional<ScriptVerb> PointVerb(std::string_view word) {
    if (word == "down") return ScriptVerb::Down;
    if (word == "move") return ScriptVerb::Move;
    if (word == "tap") return ScriptVerb::Tap;
    return std::nullopt;
}

// Tries the verbs without arguments, then those with one point, then the rest by name. An unknown
// verb ends in an error, so a misspelt line cannot pass unnoticed.
void ReadAction(Words& words, ScriptAction& action) {
    const std::string_view verb = words.Next();
    if (const std::optional<ScriptVerb> bare = BareVerb(verb)) {
        action.verb = *bare;
        ExpectEnd(words, verb);
    } else if (const std::optional<ScriptVerb> pointVerb = PointVerb(verb)) {
        action.verb = *pointVerb;
        ReadSinglePoint(words, action);
    } else if (verb == "autoplay") {
        action.verb = ScriptVerb::Autoplay;
        ReadAutoplay(words, action);
    } else if (verb == "path") {
        action.verb = ScriptVerb::Path;
        ReadPath(words, action);
    } else if (verb == "click") {
        action.verb = ScriptVerb::Click;
        action.name = RequireRest(words, "'click' needs the NAME of a UI object");
    } else if (verb == "key") {
        const std::string_view key = words.Next();
        if (key.empty()) throw LineError{"'key' needs a key: only 'key back' is known"};
        if (key != "back")
            throw LineError{"unknown key '" + std::string(key) + "': only 'key back' is known"};
        action.verb = ScriptVerb::KeyBack;
        ExpectEnd(words, "key back");
    } else if (verb == "type") {
        action.verb = ScriptVerb::Type;
        action.text = RequireRest(words, "'type' needs TEXT");
    } else if (verb == "screenshot") {
        action.verb = ScriptVerb::Screenshot;
        action.name = RequireRest(words, "'screenshot' needs a FILE");
    } else if (verb == "expect") {
        ReadExpect(words, action);
    } else {
        throw LineError{"unknown action '" + std::string(verb) + "'"};
    }
}

// Expects a trimmed line without its comment, and reads "at", the time and then the action. For
// "at 1.5 tap 540 960" the time is 1.5 and ReadAction() gets "tap 540 960".
ScriptAction ReadLine(std::string_view line, int number) {
    Words words(line);
    const std::string_view at = words.Next();
    if (at != "at") throw LineError{"expected 'at TIME ACTION', got '" + std::string(at) + "'"};
    if (words.Empty()) throw LineError{"expected a time after 'at'"};
    const std::string_view timeWord = words.Next();
    const std::optional<double> time = ToNumber(timeWord);
    if (!time) throw LineError{"expected a time after 'at', got '" + std::string(timeWord) + "'"};
    if (*time < 0)
        throw LineError{"time must not be negative, got '" + std::string(timeWord) + "'"};
    if (words.Empty())
        throw LineError{"expected an action after 'at " + std::string(timeWord) + "'"};

    ScriptAction action;
    action.line = number;
    action.time = *time + 0.0;  // folds -0 into 0
    ReadAction(words, action);
    return action;
}

}  // namespace

ScriptParseResult ScriptParser::Parse(std::string_view text) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word, and "at" would not be recognised.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());

    ScriptParseResult result;
    int number = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; end is then the text's size, and min keeps the step
        // from going past it.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++number;
        // Trim() does not remove '\r', so in a file with CRLF endings "quit" would otherwise be
        // read as "quit\r" and refused.
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = StripComment(line);
        if (line.empty()) continue;
        try {
            result.actions.push_back(ReadLine(line, number));
        } catch (const LineError& bad) {
            // A script is taken whole or not at all: actions read before the bad line are
            // discarded, and later lines are not looked at.
            result.actions.clear();
            result.error = ScriptParseError{number, bad.message};
            return result;
        }
    }
    // The sort must be stable, since actions with equal times keep their script order. Lines at 2,
    // 1 and 2 come out as 1, 2, 2, with the two at 2 in the order written.
    std::stable_sort(result.actions.begin(), result.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
    return result;
}

ScriptParseResult ScriptParser::ParseFile(const std::filesystem::path& file) {
    const auto failure = [](std::string message) {
        ScriptParseResult result;
        result.error = ScriptParseError{0, std::move(message)};
        return result;
    };
    std::error_code ec;
    // The error_code form returns false instead of throwing, so a path that cannot be examined is
    // reported as missing too.
    if (!std::filesystem::exists(file, ec)) return failure("no such script file");
    // Checked separately because on some platforms a folder can be opened as a stream and fails
    // only when read.
    if (std::filesystem::is_directory(file, ec)) return failure("is a folder, not a script file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure("cannot open the script file for reading");
    std::ostringstream content;
    content << in.rdbuf();
    // Only the input stream is tested. An empty file sets the fail bit on content, because nothing
    // was inserted, yet it is a valid script with no actions.
    if (in.bad()) return failure("cannot read the script file");
    return Parse(content.str());
}

std::string Format(const ScriptParseError& error, const std::string& file) {
    if (error.line <= 0) return file + ": " + error.message;
    return file + ":" + std::to_string(error.line) + ": " + error.message;
}
