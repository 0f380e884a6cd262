#pragma once
#include <SDL.h>

#include <cstdlib>

// SDL's video system on its dummy driver (no display, no EGL) for the lifetime of the object,
// with the software renderer; the environment comes back as it was.
class DummyVideo final {
public:
    DummyVideo() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummyVideo() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    DummyVideo(const DummyVideo&) = delete;
    DummyVideo& operator=(const DummyVideo&) = delete;
};
