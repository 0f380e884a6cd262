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

// The outcome of loading a table of entry points (a struct of function pointers), kept once.
template <typename Table>
struct LoadedTable {
    Table table{};
    std::string error;
    bool ok = false;

    // The table, or null with the reason in `why`.
    const Table* Answer(std::string* why) const {
        if (why) *why = error;
        return ok ? &table : nullptr;
    }
};
