#include <emscripten.h>

#include "platform/sdk/device/DesktopDevice.h"

// A page asks the browser, which knows whether it is online; node (the headless runs) has no
// such flag and counts as online.
bool DesktopDevice::DetectNetwork() {
    // clang-format off
    return EM_ASM_INT({
        return typeof navigator == "undefined" || navigator.onLine != false ? 1 : 0;
    }) != 0;
    // clang-format on
}
