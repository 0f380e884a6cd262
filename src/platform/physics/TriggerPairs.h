#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

class Collider2D;

// Overlap state per pair of colliders, fed by Box2D's begin/end contact reports. One collider
// pair may have many Box2D contacts (one per edge segment, per triangle of a polygon), and
// rebuilt fixtures end their contacts and begin new ones: so a pair counts as entering only when
// it overlaps now and did not at the end of the previous step.
class TriggerPairs final {
public:
    struct Enter {
        Ref<Collider2D> first;  // the older collider of the pair
        Ref<Collider2D> second;
    };

    // One Box2D contact between the two began (+1) or ended (-1) touching. Records only: safe
    // inside Box2D's callbacks.
    void Touch(Collider2D& a, Collider2D& b, int delta);
    // After a step: the pairs that started to overlap since the previous call and have at least
    // one trigger, oldest pair first. Forgets pairs that no longer overlap.
    void CollectEnters(std::vector<Enter>& out);

    bool IsOverlapping(const Collider2D& a, const Collider2D& b) const;
    std::size_t trackedPairs() const { return _pairs.size(); }

private:
    struct Pair {
        Ref<Collider2D> first, second;
        int touching = 0;         // Box2D contacts of the pair touching right now
        bool overlapped = false;  // as of the end of the previous step
        bool dirty = false;
    };
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b);

    std::unordered_map<std::uint64_t, Pair> _pairs;
    std::vector<std::uint64_t> _dirty;
};
