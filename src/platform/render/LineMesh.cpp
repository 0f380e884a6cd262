#include "platform/render/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
// Beyond this a mitre is clamped, so hairpin turns do not shoot spikes.
constexpr float kMaxMiterScale = 2.f;

Vector2 Normalized(Vector2 v) {
    float length = v.Magnitude();
    return length > 0 ? v / length : Vector2{};
}
Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
}  // namespace

void LineMesh::AddFan(Vector2 centre, float radius, Color color, float fromAngle, float sweep,
                      int steps) {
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

void LineMesh::Build(std::span<const Vector2> input, const Style& style) {
    _lastVertices.swap(vertices);
    _lastJoins.swap(_joins);
    _lastPoints.swap(_points);
    _joins.clear();
    vertices.clear();
    indices.clear();
    sections.clear();
    std::vector<Vector2>& points = _points;
    points.clear();
    points.reserve(input.size() + 1);
    for (Vector2 p : input)
        if (points.empty() || !(p == points.back())) points.push_back(p);
    bool loop = style.loop && points.size() > 2;
    if (loop && points.front() == points.back()) points.pop_back();
    if (loop) points.push_back(points.front());

    const std::size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        if (style.capVertices > 0)
            AddFan(points[0], style.startWidth * 0.5f, style.startColor, 0, 2 * kPi,
                   4 * (style.capVertices + 1));
        return;
    }

    // Without a blend along the line (a stroke) no length is needed, and the points that meet
    // the same neighbours as last time have the same corners as last time.
    const bool uniform = style.startWidth == style.endWidth && style.startColor == style.endColor;
    const bool sameStyle = uniform && !loop && _lastUniform && style.startWidth == _lastWidth &&
                           style.startColor == _lastColor;
    const std::size_t lastN = sameStyle ? _lastPoints.size() : 0;
    _lastUniform = uniform && !loop;
    _lastWidth = style.startWidth;
    _lastColor = style.startColor;
    std::vector<float>& along = _along;
    along.assign(uniform ? 0 : n, 0.f);
    for (std::size_t i = 1; i < along.size(); ++i)
        along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    const float total = uniform ? 0 : along.back();
    auto halfWidthAt = [&](std::size_t i) {
        float t = total > 0 ? along[i] / total : 0;
        return Mathf::Lerp(style.startWidth, style.endWidth, t) * 0.5f;
    };
    auto colorAt = [&](std::size_t i) {
        return Color::Lerp(style.startColor, style.endColor, total > 0 ? along[i] / total : 0);
    };
    auto sameCorner = [&](std::size_t i) {
        if (i + 1 >= lastN || i + 1 >= n || i == 0) return false;  // interior in both builds
        return _lastPoints[i - 1] == points[i - 1] && _lastPoints[i] == points[i] &&
               _lastPoints[i + 1] == points[i + 1];
    };
    auto direction = [&](std::size_t segment) {
        return Normalized(points[segment + 1] - points[segment]);
    };

    // One left/right pair per point, mitred between the two segments that meet there.
    vertices.reserve(2 * n);
    // Segments, joins and caps at once: a stroke of thousands of points grows every frame.
    const std::size_t fans = (n - 1) + 2;
    indices.reserve(
        6 * (n - 1) +
        3 * fans * static_cast<std::size_t>(std::max(style.cornerVertices, style.capVertices + 1)));
    for (std::size_t i = 0; i < n; ++i) {
        if (sameCorner(i)) {
            vertices.push_back(_lastVertices[2 * i]);
            vertices.push_back(_lastVertices[2 * i + 1]);
            continue;
        }
        Vector2 normal;
        float scale = 1;
        bool interior = i > 0 && i + 1 < n;
        if (interior || (loop && (i == 0 || i + 1 == n))) {
            Vector2 before = direction(i > 0 ? i - 1 : n - 2);
            Vector2 after = direction(i + 1 < n ? i : 0);
            Vector2 miter = Normalized(Perpendicular(before) + Perpendicular(after));
            if (miter == Vector2{}) miter = Perpendicular(before);  // a full turn back
            float cosine = Dot(miter, Perpendicular(after));
            scale = cosine > 1.f / kMaxMiterScale ? 1.f / cosine : kMaxMiterScale;
            normal = miter;
        } else {
            normal = Perpendicular(direction(i == 0 ? 0 : i - 1));
        }
        float half = halfWidthAt(i) * scale;
        Color color = colorAt(i);
        vertices.push_back({points[i] + normal * half, color});
        vertices.push_back({points[i] - normal * half, color});
    }
    indices.resize(6 * (n - 1));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        int a = static_cast<int>(2 * i);
        int* quad = &indices[6 * i];
        quad[0] = a, quad[1] = a + 1, quad[2] = a + 2;
        quad[3] = a + 1, quad[4] = a + 3, quad[5] = a + 2;
    }

    sections.push_back(indices.size());
    if (style.cornerVertices > 0) {
        for (std::size_t i = 1; i + 1 < n; ++i) {
            Join join{points[i - 1],   points[i],  points[i + 1],
                      halfWidthAt(i),  colorAt(i), style.cornerVertices,
                      vertices.size(), 0};
            if (i - 1 < _lastJoins.size()) {
                const Join& last = _lastJoins[i - 1];
                if (last.before == join.before && last.at == join.at && last.after == join.after &&
                    last.halfWidth == join.halfWidth && last.color == join.color &&
                    last.steps == join.steps) {
                    // The same join as last time: its fan again, indices moved along.
                    int shift =
                        static_cast<int>(vertices.size()) - static_cast<int>(last.firstVertex);
                    vertices.insert(
                        vertices.end(),
                        _lastVertices.begin() + static_cast<std::ptrdiff_t>(last.firstVertex),
                        _lastVertices.begin() +
                            static_cast<std::ptrdiff_t>(last.firstVertex + last.vertexCount));
                    if (last.vertexCount > 0) {
                        int first = static_cast<int>(last.firstVertex) + shift;
                        std::size_t at = indices.size();
                        indices.resize(at + 3 * static_cast<std::size_t>(join.steps));
                        for (int k = 0; k < join.steps; ++k, at += 3) {
                            indices[at] = first;
                            indices[at + 1] = first + 1 + k;
                            indices[at + 2] = first + 2 + k;
                        }
                    }
                    join.vertexCount = last.vertexCount;
                    _joins.push_back(join);
                    continue;
                }
            }
            Vector2 before = direction(i - 1), after = direction(i);
            float turn = std::atan2(Cross(before, after), Dot(before, after));
            if (std::fabs(turn) >= 1e-3f) {
                // The rounded outer side: from the normal of the segment before to the one
                // after, on the side away from the turn.
                Vector2 outer = turn > 0 ? -Perpendicular(before) : Perpendicular(before);
                float from = std::atan2(outer.y, outer.x);
                AddFan(points[i], join.halfWidth, join.color, from, turn, style.cornerVertices);
            }
            join.vertexCount = vertices.size() - join.firstVertex;
            _joins.push_back(join);
        }
    }
    if (style.capVertices > 0 && !loop) {
        Vector2 start = Perpendicular(direction(0));
        sections.push_back(indices.size());
        AddFan(points[0], halfWidthAt(0), colorAt(0), std::atan2(start.y, start.x), kPi,
               style.capVertices + 1);
        sections.push_back(indices.size());
        Vector2 end = -Perpendicular(direction(n - 2));
        AddFan(points[n - 1], halfWidthAt(n - 1), colorAt(n - 1), std::atan2(end.y, end.x), kPi,
               style.capVertices + 1);
    }
}
