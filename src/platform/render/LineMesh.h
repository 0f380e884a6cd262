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

    // The rounded joins of the last build, by point: a join whose three points, width and
    // colour are the same again is copied instead of computed (a stroke grows by a point a
    // frame, and its joins are most of the trigonometry).
    struct Join {
        Vector2 before, at, after;
        float halfWidth;
        Color color;
        int steps;
        std::size_t firstVertex, vertexCount;  // in the last build's vertices
    };
    std::vector<Join> _joins, _lastJoins;
    std::vector<Vertex> _lastVertices;
    std::vector<Vector2> _points, _lastPoints;
    bool _lastUniform = false;
    float _lastWidth = 0;
    Color _lastColor;
    std::vector<float> _along;
};
