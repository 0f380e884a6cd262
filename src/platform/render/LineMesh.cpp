/*
 * Builds a triangle mesh along a polyline: an optional start cap, a left/right vertex pair per
 * point joined by quads, fans at rounded corners and an optional end cap. Build cleans the points
 * first, then either keeps the front of the previous mesh and appends from the first affected
 * point, or builds everything again and compares. Both ways set unchangedVertices and
 * unchangedIndices, the leading part equal to the previous mesh. The records tie points to array
 * positions and make the cut possible.
 */
#include "platform/render/LineMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr float kPi = 3.14159265358979f;
// Beyond this a mitre is clamped, so hairpin turns do not shoot spikes.
constexpr float kMaxMiterScale = 2.f;

// A zero vector stays zero instead of dividing by zero; AddBody relies on this to notice a full
// turn back.
Vector2 Normalized(Vector2 v) {
    float length = v.Magnitude();
    return length > 0 ? v / length : Vector2{};
}
// The normal on the left of the direction: (1, 0) gives (0, 1).
Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
// Leading elements two arrays share, bit for bit.
template <typename T>
std::size_t CommonPrefix(const std::vector<T>& a, const std::vector<T>& b) {
    std::size_t n = std::min(a.size(), b.size()), i = 0;
    constexpr std::size_t kBlock = 64;  // compared a block at a time, then one by one
    while (i + kBlock <= n && std::memcmp(&a[i], &b[i], kBlock * sizeof(T)) == 0) i += kBlock;
    while (i < n && std::memcmp(&a[i], &b[i], sizeof(T)) == 0) ++i;
    return i;
}
}  // namespace

void LineMesh::AddFan(Vector2 centre, float radius, Color color, float fromAngle, float sweep,
                      int steps) {
    // The rim has one point more than there are steps, as both ends of the sweep are included: 4
    // steps add 6 vertices and 12 indices.
    if (steps < 1 || radius <= 0) return;
    int first = static_cast<int>(vertices.size());
    vertices.push_back({centre, color});
    for (int i = 0; i <= steps; ++i) {
        float a = fromAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
        vertices.push_back({centre + Vector2{std::cos(a), std::sin(a)} * radius, color});
    }
    for (int i = 0; i < steps; ++i) {
        indices.push_back(first);
        indices.push_back(first + 1 + i);
        indices.push_back(first + 2 + i);
    }
}

float LineMesh::HalfWidthAt(std::size_t i) const {
    // For a uniform line Build leaves _along empty and _total at 0, so this test also guards the
    // array access.
    float t = _total > 0 ? _along[i] / _total : 0;
    return Mathf::Lerp(_style.startWidth, _style.endWidth, t) * 0.5f;
}

Color LineMesh::ColorAt(std::size_t i) const {
    return Color::Lerp(_style.startColor, _style.endColor, _total > 0 ? _along[i] / _total : 0);
}

// Needs a point after segment. Build has dropped repeated neighbours, so the two points differ.
Vector2 LineMesh::Direction(std::size_t segment) const {
    return Normalized(_points[segment + 1] - _points[segment]);
}

void LineMesh::AddBody(std::size_t from) {
    const std::size_t n = _points.size();
    for (std::size_t i = from; i < n; ++i) {
        // Taken before the point adds anything, so cutting both arrays here removes the point and
        // all that follows it, caps included.
        _records.push_back({vertices.size(), indices.size()});
        // The left/right pair, mitred between the two segments that meet here.
        Vector2 normal;
        float scale = 1;
        bool interior = i > 0 && i + 1 < n;
        if (interior || (_loop && (i == 0 || i + 1 == n))) {
            // In a loop the last point repeats the first. Both take the closing segment as before
            // and segment 0 as after, so their pairs coincide and the seam is shut.
            Vector2 before = Direction(i > 0 ? i - 1 : n - 2);
            Vector2 after = Direction(i + 1 < n ? i : 0);
            Vector2 miter = Normalized(Perpendicular(before) + Perpendicular(after));
            if (miter == Vector2{}) miter = Perpendicular(before);  // a full turn back
            float cosine = Dot(miter, Perpendicular(after));
            // The miter lies half the turn away from either normal. A right angle gives cosine
            // 0.707 and scale 1.41; from a turn of 120 degrees the cosine is 0.5 or less and the
            // clamp holds, which also avoids dividing by zero.
            scale = cosine > 1.f / kMaxMiterScale ? 1.f / cosine : kMaxMiterScale;
            normal = miter;
        } else {
            normal = Perpendicular(Direction(i == 0 ? 0 : i - 1));
        }
        float half = HalfWidthAt(i) * scale;
        Color color = ColorAt(i);
        vertices.push_back({_points[i] + normal * half, color});
        vertices.push_back({_points[i] - normal * half, color});
        if (i > 0) {
            // Looked up in the records because a corner fan may lie between the two pairs, so the
            // previous pair is not always two vertices back.
            int a = static_cast<int>(_records[i - 1].firstVertex);
            int b = static_cast<int>(_records[i].firstVertex);
            indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
        if (_style.cornerVertices > 0 && interior) {
            Vector2 before = Direction(i - 1), after = Direction(i);
            float turn = std::atan2(Cross(before, after), Dot(before, after));
            if (std::fabs(turn) >= 1e-3f) {
                // The rounded outer side: from the normal of the segment before to the one
                // after, on the side away from the turn.
                Vector2 outer = turn > 0 ? -Perpendicular(before) : Perpendicular(before);
                // The plain half width is used, not the mitred one, so the arc meets the square
                // ends of both segments. A left turn from (1, 0) to (0, 1) starts at -90 degrees
                // and sweeps 90.
                AddFan(_points[i], HalfWidthAt(i), color, std::atan2(outer.y, outer.x), turn,
                       _style.cornerVertices);
            }
        }
    }
}

void LineMesh::AddEndCap() {
    if (_style.capVertices <= 0 || _loop) return;
    const std::size_t n = _points.size();
    sections.push_back(indices.size());
    // Starting on the right side, half a turn counter-clockwise passes in front of the end point
    // and reaches the left side. The start cap does the same from the left, passing behind.
    Vector2 end = -Perpendicular(Direction(n - 2));
    AddFan(_points[n - 1], HalfWidthAt(n - 1), ColorAt(n - 1), std::atan2(end.y, end.x), kPi,
           _style.capVertices + 1);
}

void LineMesh::Build(std::span<const Vector2> input, const Style& style) {
    _fresh.clear();
    _fresh.reserve(input.size() + 1);
    for (Vector2 p : input)
        if (_fresh.empty() || !(p == _fresh.back())) _fresh.push_back(p);
    bool loop = style.loop && _fresh.size() > 2;
    if (loop && _fresh.front() == _fresh.back()) _fresh.pop_back();
    if (loop) _fresh.push_back(_fresh.front());

    // Without a blend along the line (a stroke) a point's record depends only on the points
    // around it: those followed by an unchanged point are kept.
    const bool uniform = style.startWidth == style.endWidth && style.startColor == style.endColor;
    std::size_t same = 0;
    // Loops are left out because their first point also depends on the last segment. The style
    // must match too, as widths, colours and cap counts are baked into the kept vertices.
    if (uniform && !loop && !_loop && style == _style) {
        std::size_t n = std::min(_fresh.size(), _points.size());
        while (same < n && _fresh[same] == _points[same]) ++same;
    }
    _points.swap(_fresh);
    _style = style;
    _loop = loop;
    const std::size_t n = _points.size();

    if (same >= 2) {
        // The last matching point is redone as well, since its mitre depends on the point after
        // it. When a sixth point joins five, same is 5: four records stay, and the old end point
        // is rebuilt as an interior one. The record is copied because the resize drops it.
        const Record keep = _records[same - 1];
        _records.resize(same - 1);
        vertices.resize(keep.firstVertex);
        indices.resize(keep.firstIndex);
        if (sections.size() > 1) sections.pop_back();  // the end cap; the body start stays
        unchangedVertices = vertices.size();
        unchangedIndices = indices.size();
        AddBody(same - 1);
        AddEndCap();
        return;
    }

    // Built whole; what came out the same as before is found by comparing.
    _lastVertices.swap(vertices);
    _lastIndices.swap(indices);
    vertices.clear();
    indices.clear();
    sections.clear();
    _records.clear();
    // Distance from the start at each point, needed only for blending. Segments of 3 and 4 give 0,
    // 3, 7, so the middle point blends at 3/7.
    _along.assign(uniform ? 0 : n, 0.f);
    for (std::size_t i = 1; i < _along.size(); ++i)
        _along[i] = _along[i - 1] + Vector2::Distance(_points[i - 1], _points[i]);
    _total = uniform || n == 0 ? 0 : _along.back();
    // A single point has no direction, so with caps it becomes a full disc, and without them it
    // draws nothing. Two cap vertices give 12 steps.
    if (n == 1 && style.capVertices > 0)
        AddFan(_points[0], HalfWidthAt(0), ColorAt(0), 0, 2 * kPi, 4 * (style.capVertices + 1));
    if (n >= 2) {
        if (style.capVertices > 0 && !loop) {
            Vector2 start = Perpendicular(Direction(0));
            AddFan(_points[0], HalfWidthAt(0), ColorAt(0), std::atan2(start.y, start.x), kPi,
                   style.capVertices + 1);
            sections.push_back(indices.size());
        }
        AddBody(0);
        AddEndCap();
    }
    unchangedVertices = CommonPrefix(vertices, _lastVertices);
    unchangedIndices = CommonPrefix(indices, _lastIndices);
}
