/*
 * Parses JSON text in two steps: Prescan walks the raw text to limit nesting and quote oversized
 * numbers, then the library parses either the original text or the rewritten one. Failures of both
 * steps end as a null value with a one-line error. Since the text "null" also parses to null,
 * callers tell the two apart by the error being empty.
 */
#include "platform/assets/JsonText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
std::string Position(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool NumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// strtod needs a terminated string, hence the copy, and does not clear errno itself. ERANGE alone
// is not enough because underflow may set it too: 1e-400 must pass, and only an infinite result
// counts.
bool Overflows(std::string_view token) {
    std::string copy(token);
    errno = 0;
    double v = std::strtod(copy.c_str(), nullptr);
    return errno == ERANGE && std::isinf(v);
}

// One pass over the text outside strings: refuses deep nesting and, when asked, quotes numbers
// that overflow a double. Leaves anything malformed for the parser to report.
bool Prescan(std::string_view text, const JsonTextOptions& options, std::string& rewritten,
             bool& changed, std::string& error) {
    int depth = 0;
    bool inString = false, escaped = false;
    changed = false;
    // Everything before this offset is already in rewritten, so unchanged stretches are copied in
    // one piece.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > options.maxDepth) {
                error = Position(text, i) + ": nested deeper than " +
                        std::to_string(options.maxDepth) + " levels";
                return false;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (options.overflowAsString && NumberChar(c) &&
                   (i == 0 || !NumberChar(text[i - 1]))) {
            std::size_t end = i;
            while (end < text.size() && NumberChar(text[end])) ++end;
            // The token is the whole run of number characters, so [1e400, 2] becomes ["1e400", 2]
            // and the 2 stays a number.
            std::string_view token = text.substr(i, end - i);
            if (Overflows(token)) {
                rewritten.append(text.substr(copied, i - copied));
                rewritten += '"';
                rewritten.append(token);
                rewritten += '"';
                copied = end;
                changed = true;
            }
            i = end - 1;
        }
    }
    // Without a change rewritten stays empty and the caller parses the original text.
    if (changed) rewritten.append(text.substr(copied));
    return true;
}

// "[json.exception.out_of_range.406] number overflow parsing '1e400'" -> the part after "] ".
std::string WithoutPrefix(const std::string& what) {
    auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}
}  // namespace

nlohmann::json ParseJsonText(std::string_view text, std::string& error,
                             const JsonTextOptions& options) {
    error.clear();
    std::string rewritten;
    bool changed = false;
    if (!Prescan(text, options, rewritten, changed, error)) return nullptr;
    std::string_view input = changed ? std::string_view(rewritten) : text;
    try {
        return nlohmann::json::parse(input.begin(), input.end());
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: <what>": the text
        // after the position may itself hold ": " ("last read: ...").
        auto colon = what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        // The parser counts bytes from 1 and Position from 0, hence the step back, except at 0.
        error = Position(input, e.byte == 0 ? 0 : e.byte - 1) + ": " + what;
    } catch (const nlohmann::json::exception& e) {
        error = WithoutPrefix(e.what());
    } catch (const std::exception& e) {
        error = std::string("cannot be parsed: ") + e.what();
    }
    if (error.empty()) error = "cannot be parsed";
    // The parser quotes what it last read: damaged bytes must not reach the log line raw.
    for (char& c : error)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return nullptr;
}

bool JsonFitsFloat(const nlohmann::json& value) {
    if (!value.is_number()) return false;
    // Compared as a double, because converting an oversized value to float first would already
    // lose it. Tiny values that round to zero still pass.
    double v = value.get<double>();
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}
