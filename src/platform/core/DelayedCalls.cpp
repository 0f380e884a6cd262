#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace {
constexpr double kClockEpsilon = 1e-7;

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
    std::vector<Entry> entries;
    std::uint64_t nextOrder = 0;
};

CallTable& Table() {
    static CallTable table;
    return table;
}
}  // namespace

void DelayedCalls::Schedule(Component& owner, std::string name, std::function<void()> call,
                            float delay, float repeatRate) {
    CallTable& t = Table();
    t.entries.push_back(Entry{owner.GetInstanceId(), std::move(name), std::move(call),
                              Time::time + std::max(0.f, delay), repeatRate, t.nextOrder++});
}

void DelayedCalls::Cancel(const Component& owner) {
    for (Entry& e : Table().entries)
        if (e.owner == owner.GetInstanceId()) e.cancelled = true;
}

void DelayedCalls::Cancel(const Component& owner, const std::string& name) {
    for (Entry& e : Table().entries)
        if (e.owner == owner.GetInstanceId() && e.name == name) e.cancelled = true;
}

bool DelayedCalls::IsScheduled(const Component& owner, const std::string& name) {
    for (const Entry& e : Table().entries)
        if (!e.cancelled && e.owner == owner.GetInstanceId() && e.name == name) return true;
    return false;
}

void DelayedCalls::RunDue() {
    CallTable& t = Table();
    std::vector<std::uint64_t> due;
    for (const Entry& e : t.entries)
        if (!e.cancelled && Time::time + kClockEpsilon >= e.due) due.push_back(e.order);
    std::sort(due.begin(), due.end(), [&](std::uint64_t a, std::uint64_t b) {
        auto find = [&](std::uint64_t o) {
            return std::find_if(t.entries.begin(), t.entries.end(),
                                [&](const Entry& e) { return e.order == o; });
        };
        auto ea = find(a), eb = find(b);
        return ea->due != eb->due ? ea->due < eb->due : a < b;
    });
    for (std::uint64_t order : due) {
        auto it = std::find_if(t.entries.begin(), t.entries.end(),
                               [&](const Entry& e) { return e.order == order; });
        if (it == t.entries.end() || it->cancelled) continue;
        if (!Object::Resolve(it->owner)) {
            it->cancelled = true;
            continue;
        }
        std::function<void()> call = it->call;  // the entry may move while the call runs
        if (it->repeatRate > 0)
            it->due += it->repeatRate;
        else
            it->cancelled = true;
        call();
    }
    std::erase_if(t.entries,
                  [](const Entry& e) { return e.cancelled || !Object::Resolve(e.owner); });
}

void DelayedCalls::Clear() {
    Table().entries.clear();
}
