/*
 * Turns a polyline into Box2D edge fixtures and remakes only the part that changed. The setters
 * compare the new list with the current one and lower _firstChanged to the first differing point;
 * the fixtures stay as they are until SyncShape drops the tail and appends new segments. This
 * relies on fixture slot i holding segment i, so a segment with bad coordinates still takes an
 * empty slot.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/PolygonGeometry.h"

RIDDLEBOX_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    ReflectCollider(t);
    t.Property<std::vector<Vector2>>(
        "points", [](const EdgeCollider2D& e) { return e.points(); },
        [](EdgeCollider2D& e, std::vector<Vector2> p) { e.SetPoints(std::move(p)); });
    t.Field("edgeRadius", &EdgeCollider2D::edgeRadius);
}

std::size_t EdgeCollider2D::CommonPrefix(const std::vector<Vector2>& points) const {
    const std::size_t shorter = std::min(_points.size(), points.size());
    // Bitwise equal blocks first (the stroke case: thousands of equal points), then point by
    // point inside the first block that differs.
    constexpr std::size_t kBlock = 64;
    std::size_t i = 0;
    while (i + kBlock <= shorter &&
           std::memcmp(&_points[i], &points[i], kBlock * sizeof(Vector2)) == 0)
        i += kBlock;
    while (i < shorter && Same(_points[i], points[i])) ++i;
    return i;
}

void EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
    std::size_t common = CommonPrefix(points);
    if (common == _points.size() && common == points.size()) return;
    _points.resize(points.size());
    std::copy(points.begin() + static_cast<std::ptrdiff_t>(common), points.end(),
              _points.begin() + static_cast<std::ptrdiff_t>(common));
    // The earliest change wins, so several calls between two syncs still rebuild from the lowest
    // point touched.
    MarkChangedFrom(common);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2>&& points) {
    std::size_t common = CommonPrefix(points);
    if (common == _points.size() && common == points.size()) return;
    _points = std::move(points);
    MarkChangedFrom(common);
}

void EdgeCollider2D::SyncShape(const Affine2D& frame, bool rebuild) {
    if (StartShape(rebuild, edgeRadius, _builtRadius)) {
        // Every segment is made again below.
    } else if (_firstChanged == kNothingChanged) {
        return;
    } else {
        // Segment i joins points i and i + 1: the one ending at the first changed point goes too.
        std::size_t firstSegment = _firstChanged == 0 ? 0 : _firstChanged - 1;
        // Appending a sixth point to five gives _firstChanged 5 and firstSegment 4, which equals
        // the slot count: nothing is destroyed and the loop below adds only segment 4. Changing
        // point 2 instead drops segments 1 and up.
        DestroyFixturesFrom(std::min(firstSegment, fixtureSlots()));
    }
    _firstChanged = kNothingChanged;
    for (std::size_t i = fixtureSlots(); i < edgeCount(); ++i) AddSegment(i, frame);
}

void EdgeCollider2D::AddSegment(std::size_t index, const Affine2D& frame) {
    Vector2 a = frame.Apply(_points[index] + offset);
    Vector2 b = frame.Apply(_points[index + 1] + offset);
    if (!PolygonGeometry::IsFinite(a) || !PolygonGeometry::IsFinite(b)) {
        WarnOnce("a point or the offset is not a finite number");
        AddFixture(nullptr);  // keeps slot i for segment i
        return;
    }
    b2EdgeShape shape;
    shape.SetTwoSided({a.x, a.y}, {b.x, b.y});
    // A negative, infinite or NaN radius counts as zero; a valid one adds to Box2D's own polygon
    // radius.
    float extra = std::isfinite(edgeRadius) && edgeRadius > 0 ? edgeRadius : 0.f;
    shape.m_radius = b2_polygonRadius + extra;
    AddFixture(&shape);
}
