#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/LineMesh.h"
#include "platform/render/TextLayout.h"

namespace {
// Adds half the absolute cross product of each index triple, so winding does not matter, but
// overlapping triangles count twice. An empty mesh gives 0.
float Area(const LineMesh& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector2 a = mesh.vertices[mesh.indices[i]].position;
        Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(LineMesh, CoversLengthTimesWidth) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        LineMesh::Style style;
        float area;
    };
    const float pi = 3.14159265f;
    // Expected areas are centreline length times mean width: the taper from 1 to 0 over 4 units
    // gives 4 * 0.5 = 2. Two round caps of width 1 make a disc of radius 0.5, hence pi * 0.25. The
    // closed square counts its fourth side too, 8 * 0.5 = 4.
    const std::vector<Case> cases{
        {"one segment", {{0, 0}, {4, 0}}, {0.5f, 0.5f}, 2},
        {"repeated points merge", {{0, 0}, {0, 0}, {2, 0}, {2, 0}, {4, 0}}, {0.5f, 0.5f}, 2},
        {"tapering", {{0, 0}, {4, 0}}, {1, 0}, 2},
        {"a right angle, mitred", {{0, 0}, {2, 0}, {2, 2}}, {1, 1}, 4},
        {"round caps add a disc", {{0, 0}, {4, 0}}, {1, 1, {}, {}, 0, 32}, 4 + pi * 0.25f},
        {"one point without caps", {{1, 1}, {1, 1}}, {1, 1}, 0},
        {"one point with caps: a dot", {{1, 1}}, {1, 1, {}, {}, 0, 32}, pi * 0.25f},
        {"a closed square",
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
         {0.5f, 0.5f, {}, {}, 0, 0, true},
         8 * 0.5f},
    };
    // Shared by all cases, so triangles left over from an earlier build would show up as extra
    // area.
    LineMesh mesh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mesh.Build(c.points, c.style);
        // Two percent leaves room for round caps being polygons; the floor of 1 keeps a tolerance
        // of 0.02 where the expected area is 0.
        EXPECT_NEAR(Area(mesh), c.area, 0.02f * std::max(c.area, 1.f));
    }
}

TEST(LineMesh, ColoursBlendAlongTheLength) {
    LineMesh mesh;
    LineMesh::Style style;
    style.startColor = {1, 0, 0, 1};
    style.endColor = {0, 0, 1, 1};
    mesh.Build(std::vector<Vector2>{{0, 0}, {1, 0}, {4, 0}}, style);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // Vertices come in pairs per point, so index 2 belongs to the point at x = 1. Blending goes by
    // distance, 1 of 4 units, giving red 1 - 0.25; blending by point index would give 0.5.
    EXPECT_NEAR(mesh.vertices[2].color.r, 0.75f, 1e-5f);  // a quarter of the way
    EXPECT_NEAR(mesh.vertices[5].color.b, 1, 1e-5f);
}

TEST(TextLayout, WrapsAtWordsWithinTheWidth) {
    // Every character is one unit wide, so a width of 12 means 12 characters.
    auto measure = [](std::string_view s) { return static_cast<float>(s.size()); };
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // Width 0 turns wrapping off. At width 12, "draw one line" is 13 and breaks before "line",
    // while "line through" is exactly 12 and still fits. A word wider than the limit stays whole,
    // and an empty text or a trailing newline still yields an empty line.
    const std::vector<Case> cases{
        {"LEVEL 12", 0, {"LEVEL 12"}},
        {"draw one line through all points", 12, {"draw one", "line through", "all points"}},
        {"a\nb c", 10, {"a", "b c"}},
        {"unbreakable-word here", 5, {"unbreakable-word", "here"}},
        {"", 5, {""}},
        {"end\n", 5, {"end", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines;
        for (const auto& line : TextLayout::Wrap(c.text, c.width, measure))
            lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines);
    }
}
}  // namespace

namespace {
// A mesh built again over a changed line keeps the part before the first changed point; what
// it builds must equal a mesh built afresh, whatever changed, and what it reports unchanged must
// be the same as in the build before.
TEST(LineMesh, ABuildAfterAnotherEqualsAFreshOne) {
    std::vector<Vector2> spiral;
    for (int i = 0; i < 60; ++i)
        spiral.push_back({0.05f * i * std::cos(0.3f * i), 0.05f * i * std::sin(0.3f * i)});
    LineMesh::Style stroke{0.18f, 0.18f, {0.2f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 1}, 4, 4};
    LineMesh::Style warned = stroke;
    warned.startColor = warned.endColor = {0.9f, 0.2f, 0.3f, 1};
    LineMesh::Style tapering = stroke;
    // The width at a point depends on its share of the whole length, so growing a tapering line
    // alters even its old part.
    tapering.endWidth = 0.05f;
    struct Case {
        const char* what;
        std::size_t firstCount;
        LineMesh::Style first;
        std::vector<Vector2> second;
        LineMesh::Style style;
        float keptShare;  // of the second mesh's vertices, reported unchanged at least
    };
    std::vector<Vector2> moved(spiral.begin(), spiral.begin() + 40);
    moved[10].x += 0.01f;
    // The shares are lower bounds set below what the shared points allow: moving point 10 of 40
    // leaves about a quarter in front of it, and 0.2 is asked. A share of 0 asks for no reuse.
    const std::vector<Case> cases{
        {"grown by a point", 39, stroke, {spiral.begin(), spiral.begin() + 40}, stroke, 0.9f},
        {"grown by many", 10, stroke, spiral, stroke, 0.1f},
        {"cut back", 60, stroke, {spiral.begin(), spiral.begin() + 20}, stroke, 0.8f},
        {"the same again", 40, stroke, {spiral.begin(), spiral.begin() + 40}, stroke, 0.9f},
        {"a point moved", 40, stroke, moved, stroke, 0.2f},
        {"recoloured", 40, stroke, {spiral.begin(), spiral.begin() + 40}, warned, 0},
        {"tapering, grown", 39, tapering, {spiral.begin(), spiral.begin() + 40}, tapering, 0},
    };
    for (const Case& c : cases) {
        LineMesh reused;
        reused.Build(std::span(spiral).first(c.firstCount), c.first);
        // Copied because the second build replaces the contents of the same mesh.
        const std::vector<LineMesh::Vertex> before = reused.vertices;
        const std::vector<int> beforeIndices = reused.indices;
        reused.Build(c.second, c.style);
        LineMesh fresh;
        fresh.Build(c.second, c.style);
        // Stops the test here on a mismatch, since the loop below indexes both meshes by the fresh
        // one's size.
        ASSERT_EQ(reused.vertices.size(), fresh.vertices.size()) << c.what;
        for (std::size_t i = 0; i < fresh.vertices.size(); ++i) {
            EXPECT_EQ(reused.vertices[i].position, fresh.vertices[i].position)
                << c.what << " " << i;
            EXPECT_EQ(reused.vertices[i].color, fresh.vertices[i].color) << c.what << " " << i;
        }
        EXPECT_EQ(reused.indices, fresh.indices) << c.what;
        EXPECT_EQ(reused.sections, fresh.sections) << c.what;

        // The unchanged prefix must fit in both builds, also when the line was cut back, or the
        // loops below would read past an end.
        ASSERT_LE(reused.unchangedVertices, std::min(before.size(), reused.vertices.size()));
        ASSERT_LE(reused.unchangedIndices, std::min(beforeIndices.size(), reused.indices.size()));
        for (std::size_t i = 0; i < reused.unchangedVertices; ++i)
            ASSERT_EQ(reused.vertices[i].position, before[i].position) << c.what << " " << i;
        for (std::size_t i = 0; i < reused.unchangedIndices; ++i)
            ASSERT_EQ(reused.indices[i], beforeIndices[i]) << c.what << " " << i;
        // Without this, a mesh that reported nothing as unchanged would pass every check above.
        EXPECT_GE(static_cast<float>(reused.unchangedVertices),
                  c.keptShare * static_cast<float>(reused.vertices.size()))
            << c.what;
    }
}
}  // namespace
