/*
 * Rebuilds the fixtures of a closed outline when its points, offset or frame changed. SyncShape
 * maps the points into body space, then picks a route: a convex outline goes to AddConvex as its
 * hull, a concave one becomes triangles, and one that cannot be triangulated falls back to its
 * hull.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/PolygonGeometry.h"

RIDDLEBOX_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::SyncShape(const Affine2D& frame, bool rebuild) {
    if (!StartShape(rebuild, points, _builtPoints)) return;
    std::vector<Vector2> outline;
    outline.reserve(points.size());
    for (Vector2 p : points) outline.push_back(frame.Apply(p + offset));
    // StartShape has already dropped the old fixtures, so the early returns below leave the
    // collider without a shape.
    if (!std::all_of(outline.begin(), outline.end(), PolygonGeometry::IsFinite)) {
        WarnOnce("a point or the offset is not a finite number");
        return;
    }
    if (outline.size() < 3) return;
    if (PolygonGeometry::IsConvexOutline(outline)) {
        AddConvex(PolygonGeometry::ConvexHull(outline));
        return;
    }
    std::vector<PolygonGeometry::Triangle> triangles;
    if (!PolygonGeometry::Triangulate(outline, triangles)) {
        WarnOnce("the outline crosses itself; its convex hull is used");
        AddConvex(PolygonGeometry::ConvexHull(outline));
        return;
    }
    for (const auto& triangle : triangles) {
        b2PolygonShape shape;
        if (PolygonGeometry::MakeConvexShape(triangle, shape)) AddFixture(&shape);
    }
}

void PolygonCollider2D::AddConvex(const std::vector<Vector2>& hull) {
    for (const auto& piece : PolygonGeometry::SplitConvex(hull)) {
        b2PolygonShape shape;
        // A piece that makes no valid shape is skipped and takes no slot.
        if (PolygonGeometry::MakeConvexShape(piece, shape)) AddFixture(&shape);
    }
}
