#pragma once
#include <span>
#include <vector>

#include "platform/core/Math.h"

// Triangles of a wide polyline, in the units of its points. Widths and colours blend from the
// first point to the last by distance along the line. Consecutive equal points are merged; a
// line of one distinct point is empty unless it has round caps (then a dot).
class LineMesh final {
public:
    struct Vertex {
        Vector2 position;
        Color color;
    };
    struct Style {
        float startWidth = 0.1f;
        float endWidth = 0.1f;
        Color startColor = Color::white();
        Color endColor = Color::white();
        int cornerVertices = 0;  // > 0: rounded joins
        int capVertices = 0;     // > 0: rounded ends
        bool loop = false;
    };

    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle
    // Where in indices the joins, the start cap and the end cap begin: each part keeps its
    // triangles when the line grows by a point, so a drawing can tell its unchanged pieces.
    std::vector<std::size_t> sections;

    void Build(std::span<const Vector2> points, const Style& style);

private:
    void AddFan(Vector2 centre, float radius, Color color, float fromAngle, float sweep, int steps);
};
