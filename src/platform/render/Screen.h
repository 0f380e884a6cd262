#pragma once

// Size of the window (or of the headless frame) in pixels. Part of the rendering reset.
class Screen final {
public:
    Screen() = delete;
    static inline int width = 1080;
    static inline int height = 1920;
    static inline bool neverSleep = false;

    static void Reset() {
        width = 1080;
        height = 1920;
        neverSleep = false;
    }
};
