#pragma once
#include <cstdint>
#include <functional>

#include "platform/anim/Ease.h"

class Object;

enum class LoopType { Restart, Yoyo };

// Weak handle to one tween; the Tweens system owns the tween itself. Every call is a harmless
// no-op once the tween has completed or was killed, so handles may be kept and copied freely.
// Defaults: ease OutQuad, no delay, game time, one play.
class Tween final {
public:
    Tween() = default;
    explicit Tween(std::uint64_t id) : _id(id) {}

    // Runs once after the last loop, unless the tween was killed or its target died first.
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetEase(Ease ease);
    // Seconds (of the tween's own clock) before it reads its start value and begins.
    Tween& SetDelay(float seconds);
    // true: real time, running on while Time::timeScale is 0; false: game time.
    Tween& SetUpdate(bool realTime);
    // Plays count times in all (-1: forever); Yoyo plays every second loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Ties the tween to one more object (the component whose callback it runs): it ends silently
    // when either that object or the target dies.
    Tween& SetLink(const Object& owner);

    // Stops the tween where it is, without its callback. With complete, it jumps to its end value
    // and runs the callback first (when its target still lives).
    void Kill(bool complete = false);
    bool IsActive() const;
    std::uint64_t id() const { return _id; }

private:
    std::uint64_t _id = 0;
};
