#pragma once
#include "platform/core/Math.h"

// Axis-aligned world rectangle of a collider, in world units. All zero for a collider that takes
// no part in physics (inactive object, disabled or destroyed collider).
struct Bounds {
    Vector2 min;
    Vector2 max;

    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return size() * 0.5f; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool operator==(const Bounds&) const = default;
};
