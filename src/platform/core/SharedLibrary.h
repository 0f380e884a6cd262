#pragma once
#include <string>

// A shared library opened at run time instead of at process start (dlopen), for libraries
// whose own dependencies are costly to load and not needed for the first frame. It stays
// loaded for the life of the process, as a linked one would.
class SharedLibrary final {
public:
    // Opens `soname`; false with a one-line reason in `error` when it cannot be.
    bool Open(const char* soname);
    // Fills `slot` with the entry point `name`; the first missing one is kept in `error`.
    template <typename Function>
    bool Bind(const char* name, Function& slot) {
        slot = reinterpret_cast<Function>(Find(name));
        return slot != nullptr;
    }
    const std::string& error() const { return _error; }

private:
    void* Find(const char* name);

    void* _handle = nullptr;
    std::string _soname;
    std::string _error;
};
