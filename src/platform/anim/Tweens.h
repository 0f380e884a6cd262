#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

class Component;
class GameObject;

// What one tween changes. Start reads the start value when the tween begins (after its delay);
// Apply writes the value for an eased progress (0 at the start, exactly 1 at the end). The
// target and component are looked up again at every step, so a driver keeps no pointers.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // False when the target lacks what the tween drives: the tween then ends without callback.
    virtual bool Start(GameObject& target, Component* component) = 0;
    virtual void Apply(GameObject& target, Component* component, float progress) = 0;
    // Shakes follow their own path and ignore the ease.
    virtual bool UsesEase() const { return true; }
};

// Owns and advances every tween, in the frame's tween pass (LateUpdate: after Update, routines
// and delayed calls). Timing rule: a tween's clock starts at the frame in which it was created,
// so it first moves on the following frame, and a tween of duration d started at game time T
// completes in the first tween pass at or after T + d. Completion callbacks run inside the pass,
// in creation order; tweens they start begin on the next frame. A tween whose target (or
// linked object) has died is dropped at its next step without its callback. Tweens run on
// while their target is inactive.
class Tweens final : public EngineSystem {
public:
    static Tweens& Instance();
    // Joins the engine's frame (done by the first tween; animators call it to keep the order:
    // tweens first, then animators).
    static void JoinFrame();

    // Starts a tween on target; component, when given, must stay alive too.
    static Tween Start(GameObject& target, Component* component,
                       std::unique_ptr<TweenDriver> driver, float duration);
    // Kills every tween of that target (no callbacks, or completing them); returns how many.
    static int Kill(GameObject& target, bool complete = false);
    // Tests and scene teardown.
    static void KillAll();
    static int ActiveCount();
    static bool IsTweening(const GameObject& target);

    void LateUpdate() override;

private:
    friend class Tween;
    struct Record {
        std::uint64_t id = 0;
        Ref<GameObject> target;
        Ref<Component> component;
        bool hasComponent = false;
        ObjectId link;
        bool hasLink = false;
        std::unique_ptr<TweenDriver> driver;
        float duration = 0;
        float delayLeft = 0;
        Ease ease = Ease::OutQuad;
        bool realTime = false;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        int loopsDone = 0;
        double elapsed = 0;  // within the current loop
        std::uint64_t createdFrame = 0;
        bool started = false;
        bool ended = false;
        std::function<void()> onComplete;
    };

    Record* Find(std::uint64_t id);
    void Step(Record& r);
    // False when the target or a linked object has died.
    bool Resolve(const Record& r, GameObject*& target, Component*& component) const;
    void ApplyAt(Record& r, GameObject& target, Component* component, double elapsed);
    void Finish(Record& r, bool complete);
    void Sweep();

    std::vector<std::unique_ptr<Record>> _records;  // in id order
    std::uint64_t _nextId = 1;
    bool _advancing = false;
};
