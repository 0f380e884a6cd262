/*
 * Checks and cuts outlines with one primitive, the signed cross product of three points.
 * ConvexHull is the base: MakeConvexShape runs it on each piece before Box2D sees it, and
 * IsConvexOutline compares its area with the outline's. SplitConvex expects such a hull, while
 * Triangulate works on the raw outline and sorts out the winding itself. No state is kept between
 * calls.
 */
#include "platform/physics/PolygonGeometry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {
// Box2D welds vertices closer than half the linear slop; keep clear of it.
constexpr float kWeldDistance = b2_linearSlop;
// Box2D asserts a polygon area above FLT_EPSILON; anything this small is no shape anyway.
constexpr float kMinArea = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching an
// ear's border blocks that ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

bool PolygonGeometry::IsFinite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

std::vector<Vector2> PolygonGeometry::ConvexHull(std::span<const Vector2> points) {
    std::vector<Vector2> unique;
    for (Vector2 p : points) {
        if (!IsFinite(p)) return {};
        bool close = std::any_of(unique.begin(), unique.end(), [&](Vector2 q) {
            return Vector2::Distance(p, q) < kWeldDistance;
        });
        if (!close) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    std::sort(unique.begin(), unique.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain; a turn must be clearly left to keep a corner.
    std::vector<Vector2> hull(unique.size() * 2);
    std::size_t k = 0;
    // Needs two points in the chain already. The tolerance grows with both edge lengths, so the
    // test depends on the angle of the turn and not on the size of the outline.
    auto keepsLeft = [&](Vector2 p) {
        Vector2 a = hull[k - 2], b = hull[k - 1];
        float tolerance = 1e-6f * Vector2::Distance(a, b) * Vector2::Distance(b, p);
        return Cross(a, b, p) > tolerance;
    };
    for (Vector2 p : unique) {
        while (k >= 2 && !keepsLeft(p)) --k;
        hull[k++] = p;
    }
    // The way back starts at the second last point, as the rightmost one is already in the chain.
    // The bound lower stops this pass from popping that point or anything of the lower chain.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        Vector2 p = unique[i];
        while (k >= lower && !keepsLeft(p)) --k;
        hull[k++] = p;
    }
    // The way back ends on the leftmost point, which also opened the chain, so the repeat is cut
    // off. Collinear input is left with two points and returns empty.
    hull.resize(k - 1);
    if (hull.size() < 3) return {};
    return hull;
}

bool PolygonGeometry::MakeConvexShape(std::span<const Vector2> points, b2PolygonShape& out) {
    std::vector<Vector2> hull = ConvexHull(points);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
    if (SignedArea(hull) < kMinArea) return false;
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < hull.size(); ++i) vertices[i] = {hull[i].x, hull[i].y};
    out.Set(vertices, static_cast<int32>(hull.size()));
    return true;
}

float PolygonGeometry::SignedArea(std::span<const Vector2> outline) {
    if (outline.size() < 3) return 0;
    double twice = 0;
    // Fanning out from a corner of the outline instead of the world origin keeps the products
    // small for shapes far from it.
    Vector2 origin = outline[0];
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
        twice += Cross(origin, outline[i], outline[i + 1]);
    return static_cast<float>(twice * 0.5);
}

bool PolygonGeometry::IsConvexOutline(std::span<const Vector2> outline) {
    std::vector<Vector2> hull = ConvexHull(outline);
    if (hull.empty()) return false;
    float hullArea = SignedArea(hull);
    // A unit square with one side dented to its centre has area 0.75 against a hull of 1, so it
    // counts as concave. The absolute value lets clockwise outlines pass.
    return std::fabs(std::fabs(SignedArea(outline)) - hullArea) <= 1e-4f * hullArea;
}

bool PolygonGeometry::Triangulate(std::span<const Vector2> outline, std::vector<Triangle>& out) {
    std::vector<Vector2> ring(outline.begin(), outline.end());
    if (ring.size() < 3) return false;
    // The ear tests below take a positive turn for a convex corner, which holds only for
    // counter-clockwise order.
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            float turn = Cross(a, b, c);
            if (std::fabs(turn) <= 1e-9f) {  // a collinear corner adds no area: drop it
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex corner
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                Vector2 p = ring[j];
                // Compared by position, not by index, so another vertex at the same place as a
                // corner does not block the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A full round without an ear would loop forever. Triangles cut so far stay in out, so the
        // caller must not use them after false.
        if (!clipped) return false;
    }
    if (SignedArea(ring) > 0) out.push_back({ring[0], ring[1], ring[2]});
    return true;
}

std::vector<std::vector<Vector2>> PolygonGeometry::SplitConvex(std::span<const Vector2> hull) {
    std::vector<std::vector<Vector2>> pieces;
    const std::size_t n = hull.size();
    if (n < 3) return pieces;
    constexpr std::size_t kMax = b2_maxPolygonVertices;
    // Neighbouring pieces share hull[0] and one more corner, so no gap is left between them. With
    // a limit of 8, ten corners give 0 to 7, then 0, 7, 8, 9.
    for (std::size_t first = 1; first + 1 < n; first += kMax - 2) {
        std::vector<Vector2> piece{hull[0]};
        for (std::size_t i = first; i < n && piece.size() < kMax; ++i) piece.push_back(hull[i]);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}
