#pragma once

// SDL opens an X input method at video start-up, and libX11's built-in one then parses the
// locale's Compose table (thousands of lines, about 15 ms of CPU before the first frame). The
// game's only text field takes digits, which need no compose sequences, so while one of these
// lives XCOMPOSEFILE points at an empty file. A player's own choice stands: nothing changes
// when XCOMPOSEFILE is set or ~/.XCompose exists. The variable is removed again when this
// goes, so programs the game starts (a browser for the store page) see the environment as it
// was. Setting the environment is not safe beside other threads: make it before any start.
class ComposeTableSkip final {
public:
    ComposeTableSkip();
    ~ComposeTableSkip();
    ComposeTableSkip(const ComposeTableSkip&) = delete;
    ComposeTableSkip& operator=(const ComposeTableSkip&) = delete;

    bool skipping() const { return _set; }

private:
    bool _set = false;
};
