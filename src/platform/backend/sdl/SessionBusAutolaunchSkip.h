#pragma once
#include "platform/backend/sdl/ScopedStartupVariable.h"

// SDL connects to the D-Bus session bus at video start-up (screensaver, input methods). Where
// none is announced (DBUS_SESSION_BUS_ADDRESS unset, no $XDG_RUNTIME_DIR/bus), libdbus would
// fork and run dbus-launch to start one: several milliseconds before the first frame even where
// dbus-launch is missing, and a bus nobody else uses where it is not. While one of these lives,
// DBUS_SESSION_BUS_ADDRESS says "disabled:". A bus that is announced is used as before.
class SessionBusAutolaunchSkip final {
public:
    SessionBusAutolaunchSkip();
    bool skipping() const { return _variable.set(); }

private:
    ScopedStartupVariable _variable;
};
