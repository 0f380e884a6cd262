#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for (README.md, "Running by hand"). Empty strings mean "not given":
// the caller picks the default (XDG data folder, start-up scene, built-in settings).
struct LaunchOptions {
    // Headless scripts are written against this window, so a headless run uses it unless
    // --window says otherwise.
    static constexpr int HeadlessWidth = 1080;
    static constexpr int HeadlessHeight = 1920;

    bool headless = false;
    std::string dataDir;
    std::string scene;
    std::optional<int> level;        // positive
    std::optional<int> deleteLevel;  // 0 or more
    std::optional<uint64_t> seed;
    bool offline = false;
    std::string settingsFile;                   // checked readable
    int windowWidth = 540, windowHeight = 960;  // the desktop default unless windowGiven
    bool windowGiven = false;
    bool fullscreen = false;
    std::string scriptFile;            // checked readable
    std::optional<double> maxSeconds;  // positive, simulated seconds
    std::string analyticsLog;
    bool autoplay = false;
    bool overlay = false;  // draws the level's logic over its art (LevelOverlay)

    // The window size to open: the 1080 x 1920 script window for a headless run without
    // --window, else windowWidth x windowHeight.
    int EffectiveWidth() const { return headless && !windowGiven ? HeadlessWidth : windowWidth; }
    int EffectiveHeight() const { return headless && !windowGiven ? HeadlessHeight : windowHeight; }

    friend bool operator==(const LaunchOptions&, const LaunchOptions&) = default;
};
