/*
 * Writes vibrations and opened URLs into `calls` as text that a test can compare with a literal,
 * and answers from fields set beforehand.
 */
#include "platform/sdk/device/ScriptedDevice.h"

#include <algorithm>

// Compares whole strings: "Vibrate" does not count "Vibrate(25)".
int ScriptedDevice::Count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ScriptedDevice::Vibrate(std::int64_t milliseconds) {
    calls.push_back("Vibrate(" + std::to_string(milliseconds) + ")");
}

void ScriptedDevice::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    std::string text = "Vibrate([";
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(pattern[i]);
    }
    calls.push_back(text + "]," + std::to_string(repeat) + ")");
}

bool ScriptedDevice::OpenURL(const std::string& url) {
    calls.push_back("OpenURL(" + url + ")");
    return openUrlResult;
}

std::chrono::system_clock::time_point ScriptedDevice::Now() {
    // The epoch means "not set", so it cannot itself serve as a scripted time.
    return now == std::chrono::system_clock::time_point{} ? std::chrono::system_clock::now() : now;
}
