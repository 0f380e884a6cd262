/*
 * Turns the box's size and offset into a four-cornered Box2D polygon whenever StartShape lets
 * SyncShape go on.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <array>

#include "platform/physics/PolygonGeometry.h"

RIDDLEBOX_COMPONENT(BoxCollider2D);

void BoxCollider2D::SyncShape(const Affine2D& frame, bool rebuild) {
    if (!StartShape(rebuild, size, _builtSize)) return;
    if (!PolygonGeometry::IsFinite(size) || !PolygonGeometry::IsFinite(offset)) {
        WarnOnce("size or offset is not a finite number");
        return;
    }
    Vector2 half = size * 0.5f;
    // The frame carries scale and shear only, as the body holds position and angle. Under an
    // identity frame, size {2, 1} with zero offset gives corners from (-1, -0.5) to (1, 0.5),
    // listed counter-clockwise.
    std::array<Vector2, 4> corners{frame.Apply(offset + Vector2(-half.x, -half.y)),
                                   frame.Apply(offset + Vector2(half.x, -half.y)),
                                   frame.Apply(offset + Vector2(half.x, half.y)),
                                   frame.Apply(offset + Vector2(-half.x, half.y))};
    // A zero size or scale leaves no area: no fixture, which is not an authoring error.
    b2PolygonShape shape;
    if (PolygonGeometry::MakeConvexShape(corners, shape)) AddFixture(&shape);
}
