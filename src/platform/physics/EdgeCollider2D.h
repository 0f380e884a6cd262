#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/physics/Collider2D.h"

// An open polyline: one Box2D edge per pair of neighbouring points, in the object's local space
// moved by offset. The point list is replaced whole by SetPoints; the Box2D side follows
// incrementally, rebuilding only the segments from the first point that changed, so a stroke
// growing by one point costs one new segment. Edges never touch other edges (Box2D has no
// edge-edge contact): pair them with boxes, circles or polygons.
class EdgeCollider2D final : public Collider2D {
public:
    // Extra thickness around every segment, in world units (overlaps only; ray casts ignore it).
    float edgeRadius = 0;

    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

    const std::vector<Vector2>& points() const { return _points; }
    // Replaces the whole list. Comparing the common prefix costs little; only the points after
    // it are copied and only the segments from there on are rebuilt.
    void SetPoints(const std::vector<Vector2>& points);
    void SetPoints(std::vector<Vector2>&& points);
    std::size_t pointCount() const { return _points.size(); }
    std::size_t edgeCount() const { return _points.size() < 2 ? 0 : _points.size() - 1; }

protected:
    bool UsesStaticBody() const override { return true; }
    void SyncShape(const Affine2D& frame, bool rebuild) override;

private:
    static constexpr std::size_t kNothingChanged = static_cast<std::size_t>(-1);
    void AddSegment(std::size_t index, const Affine2D& frame);
    // Length of the prefix that points shares with the current list.
    std::size_t CommonPrefix(const std::vector<Vector2>& points) const;
    void MarkChangedFrom(std::size_t point) { _firstChanged = std::min(_firstChanged, point); }

    std::vector<Vector2> _points{{-0.5f, 0}, {0.5f, 0}};
    // First point that differs from what the fixtures were built from.
    std::size_t _firstChanged = kNothingChanged;
    float _builtRadius = 0;
};
