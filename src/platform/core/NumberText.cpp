/*
 * Converts between numbers and text with from_chars and to_chars, which ignore the locale, so the
 * decimal separator is always a point.
 */
#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>

std::optional<double> ParseFiniteNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first foreign character, so "12px" leaves stop short of end and is
    // refused.
    if (ec != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string ShortestText(float value) {
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}
