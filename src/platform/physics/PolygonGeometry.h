#pragma once
#include <array>
#include <span>
#include <vector>

#include "platform/core/Math.h"

class b2PolygonShape;

// Turns authored outlines into shapes Box2D accepts. Box2D asserts (and aborts, as Debian builds
// it) on degenerate or non-convex polygons and on more than 8 vertices, so everything is checked
// here first.
class PolygonGeometry final {
public:
    PolygonGeometry() = delete;

    using Triangle = std::array<Vector2, 3>;

    static bool IsFinite(Vector2 p);
    // Counter-clockwise convex hull; points closer than Box2D's weld distance count once and
    // collinear points are dropped.
    static std::vector<Vector2> ConvexHull(std::span<const Vector2> points);
    // Sets out to the hull of points; false when the hull is degenerate or has more than 8 corners.
    static bool MakeConvexShape(std::span<const Vector2> points, b2PolygonShape& out);
    // Positive for counter-clockwise outlines.
    static float SignedArea(std::span<const Vector2> outline);
    // The outline in order is convex (its area is its hull's area).
    static bool IsConvexOutline(std::span<const Vector2> outline);
    // Ear clipping of a simple outline of either winding; false for self-intersecting outlines.
    static bool Triangulate(std::span<const Vector2> outline, std::vector<Triangle>& out);
    // Cuts a convex counter-clockwise polygon into fans of at most 8 corners.
    static std::vector<std::vector<Vector2>> SplitConvex(std::span<const Vector2> hull);
};
