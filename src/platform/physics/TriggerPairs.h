#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/OverlapRuns.h"

class Collider2D;

// Overlap state per pair of colliders, fed by Box2D's begin/end contact reports. One collider
// pair may have many Box2D contacts (one per edge segment, per triangle of a polygon), and
// rebuilt fixtures end their contacts and begin new ones: so overlaps are compared between the
// ends of two steps, never contact by contact. A pair with an edge collider side overlaps in
// runs of neighbouring segments, and each run that begins is an enter of its own (a stroke that
// comes back into a trigger it never fully left); any other pair enters when it starts to overlap.
class TriggerPairs final {
public:
    struct Enter {
        Ref<Collider2D> first;  // the older collider of the pair
        Ref<Collider2D> second;
    };

    // One Box2D contact between the two began (+1) or ended (-1) touching. segment: the index of
    // the edge collider's segment in it, 0 when neither side is an edge. Records only: safe inside
    // Box2D's callbacks.
    void Touch(Collider2D& a, Collider2D& b, int delta, std::uint32_t segment = 0);
    // After a step: one enter per run that began since the previous call, for pairs with at
    // least one trigger, oldest pair first. Forgets pairs that no longer overlap.
    void CollectEnters(std::vector<Enter>& out);

    bool IsOverlapping(const Collider2D& a, const Collider2D& b) const;
    std::size_t trackedPairs() const { return _pairs.size(); }

private:
    struct Pair {
        Ref<Collider2D> first, second;
        OverlapRuns touching;                   // right now
        std::vector<OverlapRuns::Run> settled;  // as of the end of the previous step
        bool dirty = false;
    };
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b);

    std::unordered_map<std::uint64_t, Pair> _pairs;
    std::vector<std::uint64_t> _dirty;
};
