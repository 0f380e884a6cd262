/*
 * Owns the tween records and advances them once a frame. Start appends a record; LateUpdate calls
 * Step on those from earlier frames, which waits out the delay, reads the start value once, adds
 * the frame time and passes progress to the driver through ApplyAt. While that pass runs, records
 * are only marked as ended, and Sweep erases them afterwards. Ids rise along the list, which the
 * binary search in Find needs.
 */
#include "platform/anim/Tweens.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/Time.h"

namespace {
// Frame deltas are floats summed into a double: allow their rounding, far below one frame.
double EndTolerance(float duration) {
    // Grows with the duration: 2e-6 s for a 1 s tween.
    return 1e-6 * (1.0 + duration);
}
}  // namespace

Tweens& Tweens::Instance() {
    static Tweens instance;
    return instance;
}

void Tweens::JoinFrame() {
    Engine::AddSystem(&Instance());
}

Tween Tweens::Start(GameObject& target, Component* component, std::unique_ptr<TweenDriver> driver,
                    float duration) {
    if (target.IsDestroyed() || (component && component->IsDestroyed()) || !driver) return {};
    JoinFrame();
    Tweens& self = Instance();
    auto r = std::make_unique<Record>();
    r->id = self._nextId++;
    r->target = &target;
    r->component = component;
    r->hasComponent = component != nullptr;
    r->driver = std::move(driver);
    r->duration = std::max(0.f, duration);
    // Lets LateUpdate skip the tween in the frame that made it, so time from before it existed is
    // not counted.
    r->createdFrame = Time::frameCount;
    Tween handle(r->id);
    self._records.push_back(std::move(r));
    return handle;
}

Tweens::Record* Tweens::Find(std::uint64_t id) {
    auto it = std::lower_bound(
        _records.begin(), _records.end(), id,
        [](const std::unique_ptr<Record>& r, std::uint64_t v) { return r->id < v; });
    // An ended record can stay in the list until the next Sweep, but handles must no longer reach
    // it.
    if (it == _records.end() || (*it)->id != id || (*it)->ended) return nullptr;
    return it->get();
}

int Tweens::Kill(GameObject& target, bool complete) {
    Tweens& self = Instance();
    int killed = 0;
    // By id: a completion callback may start tweens and grow the list.
    std::vector<std::uint64_t> ids;
    for (auto& r : self._records)
        if (!r->ended && r->target == &target) ids.push_back(r->id);
    // Each id is looked up again, as a callback run by Finish may have ended or erased a later
    // record.
    for (std::uint64_t id : ids)
        if (Record* r = self.Find(id)) {
            self.Finish(*r, complete);
            ++killed;
        }
    if (!self._advancing) self.Sweep();
    return killed;
}

void Tweens::KillAll() {
    Tweens& self = Instance();
    for (auto& r : self._records) {
        r->ended = true;
        r->onComplete = nullptr;
    }
    // Clearing during the pass would free the record that Step is still using.
    if (!self._advancing) self._records.clear();
}

int Tweens::ActiveCount() {
    int count = 0;
    // A dead target is noticed by Step only at the next pass, so it is tested here as well.
    for (auto& r : Instance()._records)
        if (!r->ended && r->target.IsValid()) ++count;
    return count;
}

bool Tweens::IsTweening(const GameObject& target) {
    for (auto& r : Instance()._records)
        if (!r->ended && r->target == &target) return true;
    return false;
}

bool Tweens::Resolve(const Record& r, GameObject*& target, Component*& component) const {
    target = r.target.Get();
    component = r.hasComponent ? r.component.Get() : nullptr;
    // hasComponent tells a component that has died from one that was never given.
    if (!target || (r.hasComponent && !component)) return false;
    return !r.hasLink || Object::Resolve(r.link);
}

void Tweens::ApplyAt(Record& r, GameObject& target, Component* component, double elapsed) {
    bool backwards = r.loopType == LoopType::Yoyo && r.loopsDone % 2 == 1;
    float linear =
        r.duration > 0 ? static_cast<float>(std::clamp(elapsed / r.duration, 0.0, 1.0)) : 1.f;
    // Reversed before easing, so a backward loop retraces the forward curve: a quarter of the way
    // in, it shows the value at 0.75.
    if (backwards) linear = 1.f - linear;
    r.driver->Apply(target, component, r.driver->UsesEase() ? EaseValue(r.ease, linear) : linear);
}

void Tweens::Finish(Record& r, bool complete) {
    if (r.ended) return;
    GameObject* target;
    Component* component;
    bool alive = Resolve(r, target, component);
    // Marked before the callback runs, so a Kill from inside it does nothing more. The callback is
    // moved to a local because such a call may sweep this record away.
    r.ended = true;
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (!complete || !alive) return;
    if (!r.started) {
        r.started = true;
        if (!r.driver->Start(*target, component)) return;
    }
    // The end of the last loop: forwards, or back at the start for an even Yoyo count.
    if (r.loops > 0) r.loopsDone = r.loops - 1;
    // With two Yoyo loops loopsDone is 1 here, so progress is 0 and the target ends at its start
    // value.
    ApplyAt(r, *target, component, r.duration);
    if (callback) Guarded::Call(target, "a tween's completion", callback);
}

void Tweens::Step(Record& r) {
    GameObject* target;
    Component* component;
    if (!Resolve(r, target, component)) {
        r.ended = true;
        r.onComplete = nullptr;
        return;
    }
    double dt = r.realTime ? Time::unscaledDeltaTime : Time::deltaTime;
    if (r.delayLeft > 0) {
        r.delayLeft -= static_cast<float>(dt);
        if (r.delayLeft > EndTolerance(0)) return;
        // With 0.01 s of delay left and a 0.016 s frame, the tween gets 0.006 s. A delay ended by
        // the tolerance can make this slightly negative, which ApplyAt clamps.
        dt = -r.delayLeft;  // the part of this frame past the delay
        r.delayLeft = 0;
    }
    if (!r.started) {
        r.started = true;
        if (!r.driver->Start(*target, component)) {
            r.ended = true;
            r.onComplete = nullptr;
            return;
        }
    }
    r.elapsed += dt;
    const double tolerance = EndTolerance(r.duration);
    // One long frame can finish several loops: an endless 0.1 s tween given 0.25 s counts two
    // loops and goes on at 0.05 s.
    while (r.elapsed + tolerance >= r.duration) {
        if (r.loops >= 0 && r.loopsDone + 1 >= r.loops) {
            ApplyAt(r, *target, component, r.duration);
            r.ended = true;
            std::function<void()> callback = std::move(r.onComplete);
            r.onComplete = nullptr;
            // May add records: r stays valid, it lives on the heap.
            if (callback) Guarded::Call(target, "a tween's completion", callback);
            return;
        }
        ++r.loopsDone;
        // The tolerance can end a loop slightly early, hence the floor at 0.
        r.elapsed = r.duration > 0 ? std::max(0.0, r.elapsed - r.duration) : 0.0;
        if (r.duration <= 0) break;  // a zero-length loop plays once per frame
    }
    ApplyAt(r, *target, component, r.elapsed);
}

void Tweens::LateUpdate() {
    _advancing = true;
    const std::size_t count = _records.size();  // later ones were created this frame
    for (std::size_t i = 0; i < count && i < _records.size(); ++i) {
        Record& r = *_records[i];
        if (r.ended || r.createdFrame == Time::frameCount) continue;
        Step(r);
    }
    _advancing = false;
    Sweep();
}

void Tweens::Sweep() {
    // erase_if keeps the remaining records in order, so they stay sorted by id.
    std::erase_if(_records, [](const std::unique_ptr<Record>& r) { return r->ended; });
}
