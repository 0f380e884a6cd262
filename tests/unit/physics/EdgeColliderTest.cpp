#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ColliderBodyAccess.h"

namespace {

struct Segment {
    b2Vec2 a, b;
    bool operator==(const Segment& o) const {
        return a.x == o.a.x && a.y == o.a.y && b.x == o.b.x && b.y == o.b.y;
    }
};

// The segments Box2D holds for an edge collider, oldest first.
std::vector<Segment> SegmentsOf(const EdgeCollider2D& edge) {
    std::vector<Segment> out;
    if (!ColliderBodyAccess::Of(edge)) return out;
    for (const b2Fixture* f = ColliderBodyAccess::Of(edge)->GetFixtureList(); f; f = f->GetNext()) {
        auto* shape = static_cast<const b2EdgeShape*>(f->GetShape());
        out.push_back({shape->m_vertex1, shape->m_vertex2});
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<const b2Fixture*> FixturesOf(const EdgeCollider2D& edge) {
    std::vector<const b2Fixture*> out;
    for (const b2Fixture* f = ColliderBodyAccess::Of(edge)->GetFixtureList(); f; f = f->GetNext())
        out.push_back(f);
    std::reverse(out.begin(), out.end());
    return out;
}

class EdgeTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        marker = Spawn("Marker", {0, 0});
        circle = marker->AddComponent<CircleCollider2D>();
        circle->isTrigger = true;
        record = marker->AddComponent<TriggerRecorder>();
        line = Spawn("Line", {0, 0});
        line->tag = "line";
        edge = line->AddComponent<EdgeCollider2D>();
        edge->SetPoints({{-3, 2}, {-3, 2}});
    }
    GameObject* marker = nullptr;
    CircleCollider2D* circle = nullptr;
    TriggerRecorder* record = nullptr;
    GameObject* line = nullptr;
    EdgeCollider2D* edge = nullptr;
};

TEST_F(EdgeTest, GrowingAcrossACircleEntersExactlyOnce) {
    std::vector<Vector2> stroke{{-3, 0.1f}, {-3, 0.1f}};
    edge->SetPoints(stroke);
    for (float x = -2.9f; x < 3; x += 0.1f) {
        stroke.push_back({x, 0.1f});
        edge->SetPoints(stroke);
        Step();
    }
    EXPECT_EQ(record->count(), 1);
    EXPECT_EQ(record->enters[0]->gameObject(), line);
}

TEST_F(EdgeTest, ReplacingEveryPointWhileStillOverlappingIsNoNewEnter) {
    edge->SetPoints({{-1, 0}, {1, 0}});
    Step();
    edge->SetPoints({{0, -1}, {0, 1}, {1, 1}});  // different from the first point on
    Step();
    edge->SetPoints({});  // forces a full rebuild of the same shape
    edge->SetPoints({{0, -1}, {0, 1}, {1, 1}});
    Step();
    EXPECT_EQ(record->count(), 1);
}

TEST_F(EdgeTest, NewStrokeAfterTheLineWasHiddenEntersAgain) {
    edge->SetPoints({{-1, 0}, {1, 0}});
    Step();
    line->SetActive(false);  // released: the collider keeps its points but takes no part
    Step(50);                // long enough for the marker to fall asleep
    line->SetActive(true);
    edge->SetPoints({{-1, 0.2f}, {-1, 0.2f}, {1, 0.2f}});
    Step();
    EXPECT_EQ(record->count(), 2);
}

TEST_F(EdgeTest, MovingTheLineObjectOverASleepingMarker) {
    edge->SetPoints({{-1, 3}, {1, 3}});
    Step(50);  // everything asleep
    line->transform.localPosition = {0, -3};
    Step();
    line->transform.localPosition = {0, -2};
    Step();  // away again
    line->transform.localPosition = {0, -3.1f};
    Step();
    EXPECT_EQ(record->count(), 2);
}

TEST_F(EdgeTest, GrowingIntoASleepingMarker) {
    std::vector<Vector2> stroke{{-2, 0.4f}, {-2, 0.4f}};
    edge->SetPoints(stroke);
    Step(50);
    for (float x = -1.9f; x < 0; x += 0.1f) {
        stroke.push_back({x, 0.4f});
        edge->SetPoints(stroke);
        Step();
    }
    EXPECT_EQ(record->count(), 1);
    // Rewriting the tail out of the marker and back while it sleeps.
    stroke.resize(stroke.size() - 6);
    edge->SetPoints(stroke);
    Step(50);
    stroke.push_back({0, 0.45f});
    edge->SetPoints(stroke);
    Step();
    EXPECT_EQ(record->count(), 2);
}

TEST_F(EdgeTest, PressOnAMarkerWithoutMovingCounts) {
    edge->SetPoints({{0.1f, 0.1f}, {0.1f, 0.1f}});  // a zero-length first segment
    Step();
    EXPECT_EQ(record->count(), 1);
}

TEST_F(EdgeTest, AppendingKeepsEveryExistingFixture) {
    std::vector<Vector2> stroke{{-3, 2}, {-3, 2}, {-2.9f, 2}};
    edge->SetPoints(stroke);
    Step();
    auto before = FixturesOf(*edge);
    stroke.push_back({-2.8f, 2});
    stroke.push_back({-2.7f, 2.1f});
    edge->SetPoints(stroke);
    Step();
    auto after = FixturesOf(*edge);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));

    // A change at point 3 rebuilds segments 2 and 3 only.
    stroke[3] = {-2.8f, 1.9f};
    edge->SetPoints(stroke);
    Step();
    auto changed = FixturesOf(*edge);
    ASSERT_EQ(changed.size(), 4u);
    EXPECT_EQ(changed[0], after[0]);
    EXPECT_EQ(changed[1], after[1]);
}

// Which segments of points touch a circle, as runs of neighbouring segment indices: the
// reference for what the trigger pairs track. Box2D gives edges a skin of b2_polygonRadius.
using IndexRuns = std::vector<std::pair<std::size_t, std::size_t>>;
IndexRuns RunsTouching(const std::vector<Vector2>& points, Vector2 centre, float radius) {
    IndexRuns runs;
    double reach = static_cast<double>(radius) + b2_polygonRadius;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        double ax = points[i].x, ay = points[i].y, bx = points[i + 1].x, by = points[i + 1].y;
        double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
        double t = length2 > 0 ? ((centre.x - ax) * dx + (centre.y - ay) * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        if (std::hypot(ax + t * dx - centre.x, ay + t * dy - centre.y) >= reach) continue;
        if (!runs.empty() && runs.back().second + 1 == i)
            runs.back().second = i;
        else
            runs.push_back({i, i});
    }
    return runs;
}

// Runs of now that share no segment with a run of before.
int RunsBegun(const IndexRuns& before, const IndexRuns& now) {
    int begun = 0;
    for (const auto& run : now)
        begun += std::none_of(before.begin(), before.end(), [&](auto old) {
            return old.first <= run.second && run.first <= old.second;
        });
    return begun;
}

// A random stroke that grows, rewrites earlier points and shrinks, over a grid of markers:
// after every step the incremental collider must hold the same segments as one rebuilt from
// scratch, and both must overlap the markers and be told of enters as the reference runs say.
TEST_F(EdgeTest, IncrementalUpdatesMatchAFullRebuild) {
    struct Marker {
        CircleCollider2D* circle;
        Vector2 centre;
        TriggerRecorder* record;
        IndexRuns runs;
        int enters = 0;  // expected, from either line
    };
    constexpr float kRadius = 0.4f;
    std::vector<Marker> markers;
    for (int i = 0; i < 16; ++i) {
        std::string name = "M";
        name += std::to_string(i);  // not "M" + ...: g++ 12 warns falsely on that (-Wrestrict)
        Vector2 centre{-3.f + 2.f * (i % 4), -3.f + 2.f * (i / 4)};
        GameObject* m = Spawn(name, centre);
        auto* c = m->AddComponent<CircleCollider2D>();
        c->isTrigger = true;
        c->radius = kRadius;
        markers.push_back({c, centre, m->AddComponent<TriggerRecorder>(), {}});
    }
    GameObject* shadowLine = Spawn("Shadow", {0, 0});
    auto* shadow = shadowLine->AddComponent<EdgeCollider2D>();
    auto told = [](const Marker& m, const Collider2D* from) {
        return std::count_if(m.record->enters.begin(), m.record->enters.end(),
                             [&](const Ref<Collider2D>& other) { return other == from; });
    };

    std::mt19937 random(7);
    std::uniform_real_distribution<float> turn(-0.6f, 0.6f);
    std::uniform_int_distribution<int> action(0, 19);
    std::vector<Vector2> stroke{{-4, -4}, {-4, -4}};
    float heading = 0.8f;
    int reentries = 0;  // runs that began while the pair already overlapped
    auto& pairs = PhysicsWorld::Instance().pairs();
    for (int step = 0; step < 300; ++step) {
        int what = action(random);
        if (what == 0 && stroke.size() > 6) {
            stroke.resize(stroke.size() - 3);
        } else if (what == 1 && stroke.size() > 6) {
            stroke[stroke.size() - 4].x += 0.05f;
        } else if (what == 2 && stroke.size() > 30) {
            // An old stretch pushed aside: splits, joins or moves runs far from the tail.
            std::size_t from = stroke.size() / 3;
            for (std::size_t i = from; i < from + 4; ++i) stroke[i].y += 0.3f;
        } else {
            heading += turn(random);
            Vector2 last = stroke.back();
            Vector2 next{last.x + 0.15f * std::cos(heading), last.y + 0.15f * std::sin(heading)};
            // Bounce off the sides of the grid so that the walk keeps crossing markers.
            if (std::fabs(next.x) > 4.5f) heading = std::numbers::pi_v<float> - heading;
            if (std::fabs(next.y) > 4.5f) heading = -heading;
            next = {last.x + 0.15f * std::cos(heading), last.y + 0.15f * std::sin(heading)};
            stroke.push_back(next);
        }
        edge->SetPoints(stroke);
        shadow->SetPoints({});
        shadow->SetPoints(stroke);
        Step();
        ASSERT_EQ(SegmentsOf(*edge), SegmentsOf(*shadow)) << "step " << step;
        for (Marker& m : markers) {
            IndexRuns now = RunsTouching(stroke, m.centre, kRadius);
            int begun = RunsBegun(m.runs, now);
            if (!m.runs.empty()) reentries += begun;
            m.enters += begun;
            m.runs = std::move(now);
            const std::string& name = m.circle->gameObject()->name;
            ASSERT_EQ(pairs.IsOverlapping(*edge, *m.circle), !m.runs.empty())
                << "step " << step << " marker " << name;
            ASSERT_EQ(pairs.IsOverlapping(*shadow, *m.circle), !m.runs.empty())
                << "step " << step << " marker " << name;
            ASSERT_EQ(told(m, edge), m.enters) << "step " << step << " marker " << name;
            ASSERT_EQ(told(m, shadow), m.enters) << "step " << step << " marker " << name;
        }
    }
    EXPECT_GT(reentries, 0);  // the walk must come back into a marker it never left
}

}  // namespace
