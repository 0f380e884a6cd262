/*
 * Passes each request straight to the device service; the call without arguments asks for the
 * fixed default of 400 ms.
 */
#include "services/Vibration.h"

#include "platform/sdk/Services.h"

void Vibration::Vibrate(std::int64_t milliseconds) {
    Services::Device().Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    Services::Device().Vibrate(pattern, repeat);
}

void Vibration::Vibrate() {
    Services::Device().Vibrate(kDefaultMilliseconds);
}

void Vibration::Cancel() {
    Services::Device().CancelVibration();
}
