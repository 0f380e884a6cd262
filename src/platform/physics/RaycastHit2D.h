#pragma once
#include "platform/core/Math.h"

class Collider2D;

// Result of a ray cast. Empty (collider null, reads false) when nothing was hit. Use it in the
// frame it was made: the collider is a plain pointer.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;       // world point where the ray meets the collider
    Vector2 normal;      // surface normal there, unit length
    float distance = 0;  // world units from the ray's origin
    float fraction = 0;  // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};
