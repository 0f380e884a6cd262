/*
 * Checks once, at construction, whether a session bus is announced and passes the answer to the
 * scoped variable.
 */
#include "platform/backend/sdl/SessionBusAutolaunchSkip.h"

#include <cstdlib>
#include <filesystem>

namespace {
constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";

bool SessionBusAnnounced() {
    if (std::getenv(kVariable)) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    // With an error code, exists answers false on failure instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}
}  // namespace

SessionBusAutolaunchSkip::SessionBusAutolaunchSkip()
    : _variable(kVariable, "disabled:", SessionBusAnnounced()) {}
