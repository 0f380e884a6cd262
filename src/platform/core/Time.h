#pragma once
#include <cstdint>

// The frame clock, sampled once per frame by the engine. Game time is scaled by timeScale and
// stands still at 0; real time never is. Headless runs simulate both.
class Time final {
public:
    Time() = delete;
    static inline double time = 0;                  // game seconds since start
    static inline double realtimeSinceStartup = 0;  // real seconds since start
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline std::uint64_t frameCount = 0;
    // Waits and delays count as reached this close to their end: float delays and summed frame
    // lengths are off by far less, frames are far longer.
    static constexpr double clockTolerance = 1e-5;

    // Moves both clocks on by one frame of realSeconds.
    static void Advance(double realSeconds);
    static void Reset();
};

class Application final {
public:
    Application() = delete;
    static inline int targetFrameRate = 50;
    static inline bool isPlaying = true;
    // Asks the main loop to end after this frame (with the orderly quit of the app).
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }
    static void ResetQuit() { _quitRequested = false; }

private:
    static inline bool _quitRequested = false;
};
