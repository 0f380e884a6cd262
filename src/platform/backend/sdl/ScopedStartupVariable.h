#pragma once

// An environment variable set while SDL starts and removed when this goes, so that programs the
// game starts later (a browser for the store page) see the environment as it was. Left alone
// where `keep` says the player's or the desktop's own setting stands. Setting the environment
// is not safe beside other threads: make it before any start.
class ScopedStartupVariable final {
public:
    ScopedStartupVariable(const char* name, const char* value, bool keep);
    ~ScopedStartupVariable();
    ScopedStartupVariable(const ScopedStartupVariable&) = delete;
    ScopedStartupVariable& operator=(const ScopedStartupVariable&) = delete;

    bool set() const { return _set; }

private:
    const char* _name;
    bool _set = false;
};
