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

std::string ShortestText(float value) {
    char digits[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(digits, nullptr) == value) break;
    }
    return digits;
}
