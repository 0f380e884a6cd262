#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {

// One frame runs exactly one 0.02 s physics step.
void Advance(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Frame(0.02);
}

// A stroke drawn the way the Draw mode draws it: one edge collider whose point list grows by one
// point (0.1 units on) per step and is handed over whole each time.
struct Stroke {
    GameObject* line = nullptr;
    GameObject* marker = nullptr;
    EdgeCollider2D* edge = nullptr;
    std::vector<Vector2> points;
    float spacing = 0.1f;

    void Press(Vector2 at) {
        points = {at, at};
        edge->SetPoints(points);
        Advance();
    }
    void DrawTo(Vector2 target) {
        Vector2 from = points.back();
        int steps =
            std::max(1, static_cast<int>(std::ceil(Vector2::Distance(from, target) / spacing)));
        for (int i = 1; i <= steps; ++i) {
            points.push_back(Vector2::Lerp(from, target, static_cast<float>(i) / steps));
            edge->SetPoints(points);
            Advance();
        }
    }
    void Draw(std::initializer_list<Vector2> path) {
        Press(*path.begin());
        for (auto it = path.begin() + 1; it != path.end(); ++it) DrawTo(*it);
    }
    // Rewrites the points from..to (inclusive) with f, in one step.
    void Rewrite(std::size_t from, std::size_t to, const std::function<Vector2(Vector2)>& f) {
        for (std::size_t i = from; i <= to; ++i) points[i] = f(points[i]);
        edge->SetPoints(points);
        Advance();
    }
    std::size_t NearestPoint(Vector2 p) const {
        std::size_t best = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            if (Vector2::Distance(points[i], p) < Vector2::Distance(points[best], p)) best = i;
        return best;
    }
};

struct RunCase {
    const char* name;
    std::function<void(Stroke&)> run;
    int enters;  // told to the marker and to the line
};
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

// The marker is a trigger circle of radius 0.5 at the origin.
const RunCase kCases[] = {
    {"CrossLeaveAndComeBackIsTwo",
     [](Stroke& s) {
         s.Draw({{-2, 0}, {2, 0}, {2, 1.5f}, {0.2f, 1.5f}, {0.2f, 0.2f}});
     },
     2},
    {"CrossThenGrowFarAwayIsOne",
     [](Stroke& s) {
         s.Draw({{-2, 0.1f}, {2, 0.1f}, {4, 4}, {-4, 4}, {-4, -4}, {3, -4}});
     },
     1},
    {"ZigZagThroughThreeTimesIsThree",
     [](Stroke& s) {
         s.Draw({{-2, -0.3f}, {2, -0.3f}, {2, 0}, {-2, 0}, {-2, 0.3f}, {2, 0.3f}});
     },
     3},
    {"WanderingInsideIsOne",
     [](Stroke& s) {
         s.Draw({{-0.3f, 0}, {0.3f, 0}, {0.3f, 0.2f}, {-0.3f, 0.2f}, {-0.3f, -0.2f}, {0, -0.2f}});
     },
     1},
    {"LeavingAndComingBackThroughTheRimIsTwo",
     // Out by 0.3 beyond the rim only: the run still breaks.
     [](Stroke& s) {
         s.Draw({{0, 0}, {0, 0.8f}, {0.3f, 0.8f}, {0.3f, 0}});
     },
     2},
    {"ResettingIdenticalPointsIsNoNewEnter",
     [](Stroke& s) {
         s.Draw({{-2, 0}, {2, 0}, {2, 1.5f}, {0.2f, 1.5f}, {0.2f, 0.2f}});
         s.edge->SetPoints(s.points);
         Advance();
         s.edge->SetPoints(std::vector<Vector2>(s.points));
         Advance();
         s.edge->SetPoints({});  // a full rebuild of the same segments
         s.edge->SetPoints(s.points);
         Advance(2);
     },
     2},
    {"WholeStrokeCrossingTwiceInOneStepIsTwo",
     [](Stroke& s) {
         s.points = {{-2, 0}, {2, 0}, {2, 0.3f}, {-2, 0.3f}};
         s.edge->SetPoints(s.points);
         Advance(2);
     },
     2},
    {"PullingTheMiddleOutSplitsTheRunWithoutAnEnter",
     [](Stroke& s) {
         s.Draw({{-2, 0.45f}, {2, 0.45f}});
         std::size_t middle = s.NearestPoint({0, 0.45f});
         s.Rewrite(middle - 1, middle + 1, [](Vector2 p) { return Vector2(p.x, 1.2f); });
         s.DrawTo({2, 3});
     },
     1},
    {"RewritingOldPointsIntoTheMarkerAndOutAndInIsTwo",
     [](Stroke& s) {
         s.Draw({{-2, 1.5f}, {2, 1.5f}, {2, 3}});
         std::size_t middle = s.NearestPoint({0, 1.5f});
         auto down = [](Vector2 p) { return Vector2(p.x, p.y - 1.5f); };
         auto up = [](Vector2 p) { return Vector2(p.x, p.y + 1.5f); };
         s.Rewrite(middle - 2, middle + 2, down);
         s.Rewrite(middle - 2, middle + 2, up);
         s.Rewrite(middle - 2, middle + 2, down);
     },
     2},
    {"ShrinkingTheTailOutAndGrowingBackInIsTwo",
     [](Stroke& s) {
         s.Draw({{-2, 0}, {0, 0}});
         s.points.resize(s.points.size() - 10);
         s.edge->SetPoints(s.points);
         Advance();
         s.DrawTo({0.1f, 0});
     },
     2},
    {"JumpingTheLineSoOtherSegmentsOverlapIsANewEnter",
     [](Stroke& s) {
         s.Draw({{-2, 0}, {2, 0}});
         s.line->transform.localPosition = {0.2f, 0};  // runs still share segments
         Advance();
         s.line->transform.localPosition = {1.7f, 0};
         Advance();
     },
     2},
    // Dense points: dozens of segments lie inside the marker at once.
    {"DenseCrossLeaveAndComeBackIsTwo",
     [](Stroke& s) {
         s.spacing = 0.0168f;
         s.Draw({{-2, 0}, {2, 0}, {2, 1.5f}, {0.2f, 1.5f}, {0.2f, 0.2f}});
     },
     2},
    {"DenseWanderingInsideIsOne",
     [](Stroke& s) {
         s.spacing = 0.0168f;
         s.Draw({{-0.3f, 0}, {0.3f, 0}, {0.3f, 0.2f}, {-0.3f, 0.2f}, {-0.3f, -0.2f}, {0, -0.2f}});
     },
     1},
    // The marker moves under a stroke that already lies across it.
    {"NudgingTheMarkerAlongTheStrokeIsNoNewEnter",
     [](Stroke& s) {
         s.spacing = 0.0168f;
         s.Draw({{-2, 0}, {2, 0}});
         for (int i = 1; i <= 5; ++i) {
             s.marker->transform.localPosition = {0.02f * i, 0.01f * i};
             Advance();
         }
     },
     1},
    {"MovingTheMarkerOffTheStrokeAndBackIsANewEnter",
     [](Stroke& s) {
         s.Draw({{-2, 0}, {2, 0}});
         s.marker->transform.localPosition = {0, 2};
         Advance();
         s.marker->transform.localPosition = {0, 0};
         Advance();
     },
     2},
    {"SwitchingTheMarkerOffAndOnOverTheStrokeIsANewEnter",
     [](Stroke& s) {
         s.spacing = 0.0168f;
         s.Draw({{-2, 0}, {2, 0}});
         s.marker->SetActive(false);
         Advance();
         s.marker->SetActive(true);
         Advance();
     },
     2},
    {"ClearingTheStrokeAndDrawingAgainIsANewEnter",
     [](Stroke& s) {
         s.spacing = 0.0168f;
         s.Draw({{-2, 0}, {2, 0}});
         s.edge->SetPoints({});
         Advance();
         s.Draw({{0, -2}, {0, 2}});
     },
     2},
    {"HidingTheLineAndShowingItAgainIsANewEnter",
     [](Stroke& s) {
         s.Draw({{-2, 0}, {2, 0}, {2, 1.5f}, {0.2f, 1.5f}, {0.2f, 0.2f}});
         s.line->SetActive(false);
         Advance();
         s.line->SetActive(true);
         Advance();
     },
     4},
};

// Every case also runs after a second of stillness, once Box2D has put the marker to sleep.
class StrokeRuns : public PhysicsTest,
                   public ::testing::WithParamInterface<std::tuple<RunCase, bool>> {};

TEST_P(StrokeRuns, EachRunThatBeginsIsAnEnter) {
    const auto& [testCase, afterIdle] = GetParam();
    GameObject* marker = Spawn("Marker", {0, 0});
    marker->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* onMarker = marker->AddComponent<TriggerRecorder>();
    Stroke stroke;
    stroke.marker = marker;
    stroke.line = Spawn("Line", {0, 0});
    stroke.edge = stroke.line->AddComponent<EdgeCollider2D>();
    stroke.edge->SetPoints({{-3, 3}, {-3, 3}});
    auto* onLine = stroke.line->AddComponent<TriggerRecorder>();
    if (afterIdle) Step(50);

    testCase.run(stroke);

    EXPECT_EQ(onMarker->count(), testCase.enters);
    EXPECT_EQ(onLine->count(), testCase.enters);
}

INSTANTIATE_TEST_SUITE_P(Physics, StrokeRuns,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_AfterIdle" : "");
                         });

// A concave trigger is cut into pieces, one fixture each, so a segment can have a contact with
// several of them: it leaves its run only when the last one ends.
TEST_F(PhysicsTest, SegmentTouchingTwoPiecesOfAPolygonLeavesWithTheLast) {
    GameObject* dart = Spawn("Dart", {0, 0});
    auto* polygon = dart->AddComponent<PolygonCollider2D>();
    polygon->isTrigger = true;
    // Cut along (0, -0.3)-(0, 1), the only diagonal inside it.
    polygon->points = {{-1, -1}, {0, -0.3f}, {1, -1}, {0, 1}};
    auto* onDart = dart->AddComponent<TriggerRecorder>();
    GameObject* line = Spawn("Line", {0, 0});
    auto* edge = line->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, 0.2f}, {0, 0.2f}});  // a press right on the cut
    Step();
    ASSERT_EQ(onDart->count(), 1);
    dart->transform.localPosition = {0.1f, 0};  // off the right piece, still in the left one
    Step();
    dart->transform.localPosition = {0, 0};
    Step();
    EXPECT_EQ(onDart->count(), 1);
}

}  // namespace
