#pragma once
#include <string>

// How this run was started, for the few game components that behave differently under test
// (the start-up sequence skips itself when a scene was asked for on the command line).
struct LaunchInfo {
    static inline std::string sceneOverride;  // --scene
    static inline bool headless = false;
    static inline bool autoplay = false;  // --autoplay: replay each level's solution
    static inline bool offline = false;
    static inline std::string settingsFile;
};
