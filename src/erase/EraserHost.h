#pragma once

// What a scene's controller tells the brush. The controller installs itself with
// Eraser::SetHost (the gameplay scene's when it sets a Delete level up, the erase-mode scene's at
// its start); a brush without a host stays still.
class EraserHost {
public:
    virtual ~EraserHost() = default;
    // The level being played is a Delete level.
    virtual bool EraserDeleteMode() const = 0;
    // The level is still being played (not yet won).
    virtual bool EraserPlaying() const = 0;
    // A stroke has started on the play area: dismiss whatever hint or tutorial is showing.
    virtual void EraserPressed() = 0;
};
