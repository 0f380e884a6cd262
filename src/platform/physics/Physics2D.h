#pragma once
#include <limits>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit2D.h"

class Collider2D;

// World queries against the live colliders, triggers included, in world units. Colliders are
// synced to their objects first, so a query sees objects where they are now.
class Physics2D final {
public:
    Physics2D() = delete;

    // The nearest collider along the ray. A ray that starts inside a collider hits it at once
    // (distance 0, normal against the ray). Edges are hit from either side. Empty when nothing
    // is hit, when direction is zero or any input is not finite.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());
    // A collider whose shape contains the point (the oldest one when several do); null when none.
    static Collider2D* OverlapPoint(Vector2 point);
};
