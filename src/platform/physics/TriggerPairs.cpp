/*
 * Gathers contact reports into one record per collider pair and turns them into enters after the
 * step. Touch changes the current runs and queues the pair once; CollectEnters then compares them
 * with the runs settled last time, reports what began and makes the current runs the new baseline.
 */
#include "platform/physics/TriggerPairs.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"

std::uint64_t TriggerPairs::Key(std::uint32_t a, std::uint32_t b) {
    // Ordering the serials gives both argument orders one key: (7, 3) and (3, 7) both put 3 in the
    // high half. It also makes sorted keys follow the older collider.
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

void TriggerPairs::Touch(Collider2D& a, Collider2D& b, int delta, std::uint32_t segment) {
    std::uint64_t key = Key(a.serial(), b.serial());
    auto it = _pairs.find(key);
    if (it == _pairs.end()) {
        if (delta <= 0) return;  // ended a contact we never saw begin
        Pair pair;
        bool aFirst = a.serial() < b.serial();
        pair.first = aFirst ? &a : &b;
        pair.second = aFirst ? &b : &a;
        it = _pairs.emplace(key, std::move(pair)).first;
    }
    Pair& pair = it->second;
    pair.touching.Touch(segment, delta);
    if (!pair.dirty) {
        pair.dirty = true;
        _dirty.push_back(key);
    }
}

void TriggerPairs::CollectEnters(std::vector<Enter>& out) {
    out.clear();
    std::vector<std::uint64_t> keys;
    keys.swap(_dirty);
    std::sort(keys.begin(), keys.end());  // the older collider's pairs first, then by partner
    for (std::uint64_t key : keys) {
        auto it = _pairs.find(key);
        if (it == _pairs.end()) continue;
        Pair& pair = it->second;
        pair.dirty = false;
        const std::vector<OverlapRuns::Run>& now = pair.touching.runs();
        if (std::size_t begun = OverlapRuns::CountBegun(pair.settled, now); begun > 0) {
            Collider2D* first = pair.first.Get();
            Collider2D* second = pair.second.Get();
            // isTrigger is read when a run begins.
            if (first && second && (first->isTrigger || second->isTrigger))
                out.insert(out.end(), begun, Enter{pair.first, pair.second});
        }
        if (now.empty()) {
            _pairs.erase(it);
        } else {
            pair.settled.assign(now.begin(), now.end());
        }
    }
}

// Answers from the settled runs, so touches recorded since the last CollectEnters do not show yet.
bool TriggerPairs::IsOverlapping(const Collider2D& a, const Collider2D& b) const {
    auto it = _pairs.find(Key(a.serial(), b.serial()));
    return it != _pairs.end() && !it->second.settled.empty();
}
