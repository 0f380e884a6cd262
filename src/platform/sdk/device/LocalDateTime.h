#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Local date and time as text, "YYYY-MM-DD HH:MM:SS" (the form kept in the preference store),
// and back. Parsing accepts exactly that form and rejects impossible dates, and dates past what
// the system clock can hold (after 2261).
class LocalDateTime final {
public:
    using Clock = std::chrono::system_clock;
    LocalDateTime() = delete;

    // A moment's local calendar date and time of day, the same on every target (also where
    // time_t ends in 2038).
    struct Fields {
        int year, month, day, hour, minute, second;
    };
    static Fields Local(Clock::time_point when);

    static std::string Format(Clock::time_point when);
    static std::optional<Clock::time_point> Parse(std::string_view text);
};
