#pragma once
#include <span>
#include <vector>

#include "platform/core/Math.h"

// Triangles of a wide polyline, in the units of its points. Widths and colours blend from the
// first point to the last by distance along the line. Consecutive equal points are merged; a
// line of one distinct point is empty unless it has round caps (then a dot).
//
// The start cap comes first, then point by point its left/right pair, the segment that ends
// there and its rounded join, then the end cap: a line that grows at its end keeps its arrays'
// leading part, so a build after another rebuilds only from the first point that changed.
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

        bool operator==(const Style&) const = default;
    };

    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle
    // Where in indices the body (after the start cap) and the end cap begin: a drawing keeps
    // the parts apart, so a growing line changes only its last pieces.
    std::vector<std::size_t> sections;
    // How many leading vertices and indices are the same as after the build before.
    std::size_t unchangedVertices = 0;
    std::size_t unchangedIndices = 0;

    void Build(std::span<const Vector2> points, const Style& style);

private:
    void AddFan(Vector2 centre, float radius, Color color, float fromAngle, float sweep, int steps);
    // Appends the records of points [from, n): pair, segment before, join.
    void AddBody(std::size_t from);
    void AddEndCap();
    float HalfWidthAt(std::size_t i) const;
    Color ColorAt(std::size_t i) const;
    Vector2 Direction(std::size_t segment) const;

    // Where each point's record begins in the arrays.
    struct Record {
        std::size_t firstVertex, firstIndex;
    };
    std::vector<Record> _records;
    std::vector<Vector2> _points, _fresh;
    std::vector<Vertex> _lastVertices;  // of the last whole build, to compare with
    std::vector<int> _lastIndices;
    std::vector<float> _along;  // distance along the line, when widths or colours blend
    float _total = 0;
    Style _style;
    bool _loop = false;
};
