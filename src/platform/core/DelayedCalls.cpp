#include "platform/core/DelayedCalls.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Subsystems.h"
#include "platform/core/Time.h"

namespace {
struct Entry {
    ObjectId owner;
    std::string name;
    std::function<void()> call;
    double due;
    float repeatRate;  // <= 0: once
    std::uint64_t order;
    bool cancelled = false;
};

struct CallTable {
    // Entries stay put while calls run (they may schedule more); erased only after the pass.
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextOrder = 0;
    bool running = false;
};

CallTable& Table() {
    // Empty at exit: Engine::Shutdown frees every component (which cancels its calls) first.
    static CallTable table;
    return table;
}
}  // namespace

void DelayedCalls::Schedule(Component& owner, std::string name, std::function<void()> call,
                            float delay, float repeatRate) {
    if (owner.IsDestroyed() || !call) return;
    CallTable& t = Table();
    t.entries.push_back(std::make_unique<Entry>(
        Entry{owner.GetInstanceId(), std::move(name), std::move(call),
              Time::time + std::max(0.f, delay), repeatRate, t.nextOrder++}));
}

void DelayedCalls::Cancel(const Component& owner) {
    for (auto& e : Table().entries)
        if (e->owner == owner.GetInstanceId()) e->cancelled = true;
}

void DelayedCalls::Cancel(const Component& owner, const std::string& name) {
    for (auto& e : Table().entries)
        if (e->owner == owner.GetInstanceId() && e->name == name) e->cancelled = true;
}

bool DelayedCalls::IsScheduled(const Component& owner, const std::string& name) {
    if (owner.IsDestroyed()) return false;
    for (const auto& e : Table().entries)
        if (!e->cancelled && e->owner == owner.GetInstanceId() && e->name == name) return true;
    return false;
}

void DelayedCalls::RunDue() {
    CallTable& t = Table();
    if (t.running) return;
    t.running = true;
    const double now = Time::time + Time::clockTolerance;
    // Calls scheduled while this pass runs wait for the next frame, whatever their delay.
    std::vector<Entry*> due;
    for (auto& e : t.entries)
        if (!e->cancelled && e->due <= now) due.push_back(e.get());
    std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (Entry* e : due) {
        if (e->cancelled) continue;
        if (!Object::Resolve(e->owner)) {
            e->cancelled = true;
            continue;
        }
        // At most once per frame; a repeating call keeps its phase however long the frame was.
        if (e->repeatRate > 0)
            e->due += e->repeatRate;
        else
            e->cancelled = true;
        std::function<void()> call = e->call;  // the entry may be cancelled while it runs
        try {
            call();
        } catch (const std::exception& error) {
            Debug::LogError("delayed call '" + e->name + "' threw: " + error.what());
        } catch (...) {
            Debug::LogError("delayed call '" + e->name + "' threw an unknown exception");
        }
    }
    std::erase_if(t.entries,
                  [](const auto& e) { return e->cancelled || !Object::Resolve(e->owner); });
    t.running = false;
}

void DelayedCalls::Clear() {
    Table().entries.clear();
}

namespace {
void ResetDelayedCalls() {
    DelayedCalls::Clear();
    Table().nextOrder = 0;
}
}  // namespace

RIDDLEBOX_SUBSYSTEM(DelayedCalls, &ResetDelayedCalls, &DelayedCalls::Clear);
