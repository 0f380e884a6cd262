#include "platform/sdk/device/LocalDateTime.h"

#include <cstdio>
#include <ctime>

std::string LocalDateTime::Format(Clock::time_point when) {
    std::time_t t = Clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<LocalDateTime::Clock::time_point> LocalDateTime::Parse(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool sep = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        char expected = i == 10 ? ' ' : (i == 13 || i == 16 ? ':' : '-');
        if (sep ? text[i] != expected : (text[i] < '0' || text[i] > '9')) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t len) {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    std::tm local{};
    local.tm_year = number(0, 4) - 1900;
    local.tm_mon = number(5, 2) - 1;
    local.tm_mday = number(8, 2);
    local.tm_hour = number(11, 2);
    local.tm_min = number(14, 2);
    local.tm_sec = number(17, 2);
    local.tm_isdst = -1;
    const std::tm asked = local;
    std::time_t t = std::mktime(&local);
    // mktime normalises 31 February into March: such a text is not a date.
    // The clock counts nanoseconds in 64 bits (about 1678 to 2262): a date outside that, less a
    // year for the run to go on, would overflow every later sum.
    constexpr std::time_t kReach =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count() -
        366 * 86400;
    if (t > kReach || t < -kReach) return std::nullopt;
    if (t == -1 || local.tm_year != asked.tm_year || local.tm_mon != asked.tm_mon ||
        local.tm_mday != asked.tm_mday || local.tm_min != asked.tm_min ||
        local.tm_sec != asked.tm_sec)
        return std::nullopt;
    return Clock::from_time_t(t);
}
