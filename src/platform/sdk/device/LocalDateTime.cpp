#include "platform/sdk/device/LocalDateTime.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

// The calendar is worked out in 64-bit seconds here, not by time_t: where time_t has 32 bits
// (the browser build) it ends in January 2038, and every later date would wrap to 1901. Only the
// local zone's offset comes from the C library, for the nearest moment time_t can hold.
namespace {
using Seconds = std::int64_t;
constexpr Seconds kDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
Seconds DaysFromCivil(Seconds y, int m, int d) {
    y -= m <= 2;
    const Seconds era = (y >= 0 ? y : y - 399) / 400;
    const Seconds yoe = y - era * 400;
    const Seconds doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const Seconds doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

LocalDateTime::Fields CivilFromSeconds(Seconds local) {
    Seconds days = local / kDay - (local % kDay < 0);
    const Seconds secs = local - days * kDay;
    days += 719468;
    const Seconds era = (days >= 0 ? days : days - 146096) / 146097;
    const Seconds doe = days - era * 146097;
    const Seconds yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const Seconds doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const Seconds mp = (5 * doy + 2) / 153;
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)),
            month,
            static_cast<int>(doy - (153 * mp + 2) / 5 + 1),
            static_cast<int>(secs / 3600),
            static_cast<int>(secs % 3600 / 60),
            static_cast<int>(secs % 60)};
}

// Local time minus UTC at `utc`, in seconds; past time_t's reach, its last offset.
Seconds ZoneOffset(Seconds utc) {
    constexpr Seconds lowest = std::numeric_limits<std::time_t>::min() / 2;
    constexpr Seconds highest = std::numeric_limits<std::time_t>::max() - 2 * kDay;
    std::time_t t = static_cast<std::time_t>(std::clamp(utc, lowest, highest));
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    const Seconds asLocal =
        DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * kDay +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return asLocal - t;
}

Seconds SinceEpoch(LocalDateTime::Clock::time_point when) {
    return std::chrono::floor<std::chrono::seconds>(when.time_since_epoch()).count();
}

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}
}  // namespace

LocalDateTime::Fields LocalDateTime::Local(Clock::time_point when) {
    const Seconds utc = SinceEpoch(when);
    return CivilFromSeconds(utc + ZoneOffset(utc));
}

std::string LocalDateTime::Format(Clock::time_point when) {
    const Fields f = Local(when);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second);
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
    const Fields f{number(0, 4),  number(5, 2),  number(8, 2),
                   number(11, 2), number(14, 2), number(17, 2)};
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) ||
        f.hour > 23 || f.minute > 59 || f.second > 59)
        return std::nullopt;
    const Seconds local =
        DaysFromCivil(f.year, f.month, f.day) * kDay + f.hour * 3600 + f.minute * 60 + f.second;
    // The offset belongs to the UTC moment: found from a first guess, then once more.
    Seconds utc = local - ZoneOffset(local);
    utc = local - ZoneOffset(utc);
    // The clock counts nanoseconds in 64 bits (about 1678 to 2262): a date outside that, less a
    // year for the run to go on, would overflow every later sum.
    constexpr Seconds kReach =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count() -
        366 * kDay;
    if (utc > kReach || utc < -kReach) return std::nullopt;
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(utc)));
}
