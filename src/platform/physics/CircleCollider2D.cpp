/*
 * Gives the collider's body one Box2D circle, placed and sized through the object's frame.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PolygonGeometry.h"

RIDDLEBOX_COMPONENT(CircleCollider2D);

void CircleCollider2D::SyncShape(const Affine2D& frame, bool rebuild) {
    if (!StartShape(rebuild, radius, _builtRadius)) return;
    if (!std::isfinite(radius) || radius < 0 || !PolygonGeometry::IsFinite(offset)) {
        WarnOnce("radius must be a finite number of at least 0");
        return;
    }
    // Lengths of the frame's two columns: scales 2 and -3 give 2 and 3, so radius 0.5 becomes 1.5,
    // and mirroring cannot make it negative.
    float scale = std::max(std::hypot(frame.a, frame.b), std::hypot(frame.c, frame.d));
    b2CircleShape shape;
    Vector2 center = frame.Apply(offset);
    shape.m_p = {center.x, center.y};
    shape.m_radius = radius * scale;
    AddFixture(&shape);
}
