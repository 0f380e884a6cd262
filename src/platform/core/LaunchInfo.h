#pragma once
#include <string>

// How this run was started, for the few game components that behave differently under test
// (the start-up sequence skips itself when a scene was asked for on the command line).
// Part of the core objects' reset.
struct LaunchInfo {
    static inline std::string sceneOverride;  // --scene
    static inline bool autoplay = false;      // --autoplay: replay each level's solution

    static void Reset() {
        sceneOverride.clear();
        autoplay = false;
    }
};
