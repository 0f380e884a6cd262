/*
 * Changes the environment on Linux only; elsewhere set() stays false.
 */
#include "platform/backend/sdl/ScopedStartupVariable.h"

#include <cstdlib>

// The name's pointer is kept for the destructor, so it must outlive this object.
ScopedStartupVariable::ScopedStartupVariable(const char* name, const char* value, bool keep)
    : _name(name) {
#if defined(__linux__)
    if (!keep) _set = setenv(name, value, 0) == 0;
#else
    (void)value;
    (void)keep;
#endif
}

ScopedStartupVariable::~ScopedStartupVariable() {
    if (_set) unsetenv(_name);
}
