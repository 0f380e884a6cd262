/*
 * Wraps dlopen and dlsym so that a failed open or lookup becomes a false or null result with a
 * readable reason.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

bool SharedLibrary::Open(const char* soname) {
    _soname = soname;
    _handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        const char* why = dlerror();
        _error = std::string("cannot load ") + soname + ": " + (why ? why : "unknown reason");
    }
    return _handle != nullptr;
}

void* SharedLibrary::Find(const char* name) {
    void* found = _handle ? dlsym(_handle, name) : nullptr;
    // The empty() check keeps the earliest reason: a failed open is not overwritten by the lookups
    // after it.
    if (!found && _error.empty()) _error = _soname + " has no " + name;
    return found;
}
