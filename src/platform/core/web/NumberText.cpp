#include "platform/core/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// strtod stands in for from_chars: the same digits are accepted once what strtod takes beyond
// from_chars' general format (leading blanks, a plus sign, hex) is refused first. The browser
// build never changes the C locale, so the decimal point is always '.'.
std::optional<double> ParseFiniteNumber(std::string_view text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.front() == '+')
        return std::nullopt;
    for (char c : text)
        if (c == 'x' || c == 'X' || c == '\0') return std::nullopt;
    std::string copy(text);
    char* stop = nullptr;
    double value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The shortest of the fixed and the scientific text that read back, fixed on a tie, as
// to_chars has it.
std::string ShortestText(float value) {
    auto shortest = [value](const char* format) {
        char digits[64];
        for (int precision = 0; precision <= 60; ++precision) {
            std::snprintf(digits, sizeof digits, format, precision, static_cast<double>(value));
            if (std::strtof(digits, nullptr) == value) break;
        }
        return std::string(digits);
    };
    std::string fixed = shortest("%.*f");
    std::string scientific = shortest("%.*e");
    return scientific.size() < fixed.size() ? scientific : fixed;
}
