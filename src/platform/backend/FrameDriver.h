#pragma once

// Whatever plays the game through a host besides its own clock and events: a script of timed
// actions, the autoplay demo. The host calls BeforeFrame with the time the coming frame will
// reach and AfterFrame once it has run. The application makes the driver and hands it to the
// host, so hosts know nothing of scripts.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;

    virtual void BeforeFrame(double now) = 0;
    virtual void AfterFrame(double now) = 0;
    // Nothing more to play: the run may end. `now` is the clock after the frame.
    virtual bool Finished(double now) const = 0;
    // A check failed: the run ends with status 1.
    virtual bool failed() const = 0;
    // The run is over; what the driver never reached is its to report.
    virtual void RunEnded(double now) = 0;
};
