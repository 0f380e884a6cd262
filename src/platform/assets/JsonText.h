#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Every document from outside the code (content, settings, remote answers) is parsed here, so
// that no library exception and no pathological nesting reaches a loader.
struct JsonTextOptions {
    // Objects and lists nested deeper than this are refused before anything is built: the
    // game's own documents nest about a dozen levels, and copies and loaders recurse.
    int maxDepth = 64;
    // A number too large for a double (1e400) becomes the string of its text instead of
    // failing the whole document, so a reader can refuse just that value.
    bool overflowAsString = false;
};

// Parses JSON text. Never throws: on failure returns null and puts one line in error ("line L,
// column C: what" where the position is known).
nlohmann::json ParseJsonText(std::string_view text, std::string& error,
                             const JsonTextOptions& options = {});

// A JSON number that a float holds without overflow (finite, within float range).
bool JsonFitsFloat(const nlohmann::json& value);
