#include "platform/physics/TriggerPairs.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"

std::uint64_t TriggerPairs::Key(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

void TriggerPairs::Touch(Collider2D& a, Collider2D& b, int delta) {
    std::uint64_t key = Key(a.serial(), b.serial());
    auto it = _pairs.find(key);
    if (it == _pairs.end()) {
        if (delta <= 0) return;  // ended a contact we never saw begin
        Pair pair;
        bool aFirst = a.serial() < b.serial();
        pair.first = aFirst ? &a : &b;
        pair.second = aFirst ? &b : &a;
        it = _pairs.emplace(key, pair).first;
    }
    Pair& pair = it->second;
    pair.touching = std::max(0, pair.touching + delta);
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
        bool now = pair.touching > 0;
        if (now && !pair.overlapped) {
            Collider2D* first = pair.first.Get();
            Collider2D* second = pair.second.Get();
            // isTrigger is read when the pair starts to overlap.
            if (first && second && (first->isTrigger || second->isTrigger))
                out.push_back({pair.first, pair.second});
        }
        pair.overlapped = now;
        if (!now) _pairs.erase(it);
    }
}

bool TriggerPairs::IsOverlapping(const Collider2D& a, const Collider2D& b) const {
    auto it = _pairs.find(Key(a.serial(), b.serial()));
    return it != _pairs.end() && it->second.overlapped;
}
