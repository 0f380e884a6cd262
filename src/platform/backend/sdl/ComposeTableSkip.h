#pragma once
#include "platform/backend/sdl/ScopedStartupVariable.h"

// SDL opens an X input method at video start-up, and libX11's built-in one then parses the
// locale's Compose table (thousands of lines, about 15 ms of CPU before the first frame). The
// game's only text field takes digits, which need no compose sequences, so while one of these
// lives XCOMPOSEFILE points at an empty file. A player's own choice stands: nothing changes
// when XCOMPOSEFILE is set or ~/.XCompose exists.
class ComposeTableSkip final {
public:
    ComposeTableSkip();
    bool skipping() const { return _variable.set(); }

private:
    ScopedStartupVariable _variable;
};
