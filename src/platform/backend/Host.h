#pragma once
#include <optional>

// The seam between the game and what runs it. A host brings the clock (how long each frame
// lasts), the events (fed to InputFeed before the frame), presenting the drawn frame and the
// sound device; Run is the one frame loop of every host and Step the one frame step, which test
// fixtures call too. Backends: sdl/SdlApp (a window on the real clock) and headless/HeadlessRunner
// (a simulated clock driven by a script).
class Host {
public:
    virtual ~Host() = default;

    // Runs frames until the host or the game ends the run, then the game's orderly quit
    // (OnApplicationQuit, quit hooks) and Close. Exit status: 2 when Open fails, else ExitStatus.
    int Run();

    // Run in three parts, for a host whose frames are called from outside (a browser's
    // animation frames): Begin opens (false: the run is over, Finish still follows), Turn runs
    // one turn of the loop (false: the run has ended), Finish quits and closes.
    bool Begin();
    bool Turn();
    int Finish();

    // One frame of the game that lasted `seconds`: the engine's frame, then the end of the input
    // frame (presses and releases seen by this frame are spent).
    static void Step(double seconds);

protected:
    static constexpr double kNoFrame = -1;

    // Window, renderer, sound device. False after a one-line error ends the run.
    virtual bool Open() { return true; }
    // Feeds this frame's events and returns how long the coming frame lasts; nothing ends the
    // run, kNoFrame skips this turn (a paused app that must not wait). May wait (frame pacing,
    // a paused app).
    virtual std::optional<double> BeginFrame() = 0;
    // The frame has run (and was drawn in its Render pass): present, look at it. False ends
    // the run.
    virtual bool EndFrame() { return true; }
    // The last frame has run; the orderly quit comes next.
    virtual void RunEnded() {}
    // Releases what Open took; called once, also after a failed Open.
    virtual void Close() {}
    virtual int ExitStatus() const { return 0; }

private:
    bool _opened = false;
};
