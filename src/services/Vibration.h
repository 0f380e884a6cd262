#pragma once
#include <cstdint>
#include <vector>

// Makes the device vibrate through the device service (on a phone its vibrator; on the desktop
// a game controller's rumble or a console line). Checks nothing: callers test "VibrateOff".
class Vibration final {
public:
    Vibration() = delete;

    static void Vibrate(std::int64_t milliseconds);
    // Passed on unchanged: alternating off/on durations and the index to repeat from (-1: none).
    static void Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    // The device's default length (kDefaultMilliseconds).
    static void Vibrate();
    static void Cancel();
    // Never asks the device.
    static bool HasVibrator() { return true; }
    // True: every platform of this build vibrates through the device service.
    static bool isAndroid() { return true; }

    static constexpr std::int64_t kDefaultMilliseconds = 400;
};
