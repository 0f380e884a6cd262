/*
 * Checks what ray casts, point overlaps and collider bounds report. The QueryTest cases share a
 * row on the x axis, a solid box at 3 and a trigger circle at 6, while the PhysicsTest cases build
 * their own shapes. Transforms and collider fields are mostly changed and then queried with no
 * physics step between, so answers have to follow the live values. The last tests cover shapes too
 * degenerate to build and colliders filled in from JSON.
 */
#include <cmath>
#include <limits>

#include "PhysicsTestScene.h"
#include "platform/assets/Instantiate.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {

constexpr float kTolerance = 1e-4f;

// The checks are non-fatal, so both axes are compared even if x is off; a failure is reported at
// these lines, not at the caller's.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        near = Spawn("Near", {3, 0});
        near->AddComponent<BoxCollider2D>();  // x from 2.5 to 3.5
        far = Spawn("Far", {6, 0});
        // A trigger on purpose: the tests that reach Far also show that queries do not skip
        // triggers.
        far->AddComponent<CircleCollider2D>()->isTrigger = true;
    }
    GameObject* near = nullptr;
    GameObject* far = nullptr;
};

TEST_F(QueryTest, RayHitsTheNearestCollider) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);  // direction need not be unit
    // Stops the test on a miss, since the next line goes through hit.collider.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), near);
    ExpectNear(hit.point, {2.5f, 0});
    ExpectNear(hit.normal, {-1, 0});
    EXPECT_NEAR(hit.distance, 2.5f, kTolerance);
    // The fraction is distance over maximum distance, 2.5 / 10. Were the direction's length of 2
    // to stretch the ray to 20 units, this would come out as 0.125.
    EXPECT_NEAR(hit.fraction, 0.25f, kTolerance);
}

TEST_F(QueryTest, RayMisses) {
    // The box's near face is at x = 2.5, so the ray ends 0.1 short of it.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));  // stops short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 10));    // wrong way
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));    // no direction
    EXPECT_FALSE(Physics2D::Raycast({NAN, 0}, {1, 0}, 10));
    near->SetActive(false);
    RaycastHit2D past = Physics2D::Raycast({0, 0}, {1, 0});  // inactive: the ray reaches Far
    ASSERT_TRUE(past);
    EXPECT_EQ(past.collider->gameObject(), far);
    // Far's centre at 6 less its radius of 0.5. The cast passes no length, so the default reach
    // has to cover at least this much.
    EXPECT_NEAR(past.distance, 5.5f, kTolerance);
}

TEST_F(QueryTest, RayStartingInsideHitsAtOnce) {
    // The tap probe: a short downward ray from a point inside an object.
    RaycastHit2D hit = Physics2D::Raycast({3.2f, 0.1f}, {0, -1}, 0.1f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), near);
    // Compared exactly: a start inside the shape gives a distance of zero, with no rounding. There
    // is no surface crossing to take a normal from, so the expected normal is the ray's direction
    // reversed.
    EXPECT_EQ(hit.distance, 0);
    ExpectNear(hit.normal, {0, 1});
}

TEST_F(QueryTest, RaySeesObjectsWhereTheyAreNow) {
    // The box now spans y from 4.5 to 5.5, clear of the ray along y = 0. A query using the last
    // stepped position would still return Near.
    near->transform.localPosition = {3, 5};  // moved this frame, no step yet
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), far);
}

TEST_F(QueryTest, RayHitsEdgesFromEitherSide) {
    GameObject* wall = Spawn("Wall", {1, 0});
    // The points are local to the object, so the wall stands at x = 1 from y = -1 to 1. It has no
    // thickness or inner side, which is why both directions are cast.
    wall->AddComponent<EdgeCollider2D>()->SetPoints({{0, -1}, {0, 1}});
    RaycastHit2D fromLeft = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(fromLeft);
    EXPECT_EQ(fromLeft.collider->gameObject(), wall);
    RaycastHit2D fromRight = Physics2D::Raycast({2, 0}, {-1, 0}, 10);
    ASSERT_TRUE(fromRight);
    EXPECT_EQ(fromRight.collider->gameObject(), wall);
}

TEST_F(QueryTest, OverlapPoint) {
    // Near the box's corner, about 0.57 from its centre: a circle of radius 0.5 would not contain
    // this point.
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0.4f})->gameObject(), near);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0.45f})->gameObject(), far);
    // In the gap between the box's right face at 3.5 and the circle's left rim at 5.5. A miss is a
    // null pointer, so the result needs a check before use.
    EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 0}), nullptr);
}

TEST_F(PhysicsTest, BoxBoundsFollowAScaledParent) {
    GameObject* parent = Spawn("Parent", {1, 2});
    parent->transform.localScale = {2, 3, 1};
    GameObject* picture = Spawn("Picture", {1, 1}, parent);
    auto* box = picture->AddComponent<BoxCollider2D>();
    box->size = {1, 1};
    box->offset = {0.5f, 0};
    Bounds b = box->bounds();  // no step needed
    // The parent's scale applies to the child's position and to the collider's offset: x = 1 + 2 *
    // (1 + 0.5) = 4 and y = 2 + 3 * 1 = 5.
    ExpectNear(b.center(), {4, 5});
    ExpectNear(b.size(), {2, 3});
    ExpectNear(b.min, {3, 3.5f});

    // The scaled local centre (3, 3) turns to (-3, 3) about the parent, and the box's width and
    // height swap.
    parent->transform.localRotation = 90;  // the AABB of the turned box
    b = box->bounds();
    ExpectNear(b.size(), {3, 2});
    ExpectNear(b.center(), {1 - 3, 2 + 3});

    // The negative scale moves the centre to x = 1 - 2 * 1.5 = -2, but the size must stay positive
    // or min and max would change places.
    parent->transform.localScale = {-2, 3, 1};  // mirrored
    parent->transform.localRotation = 0;
    b = box->bounds();
    ExpectNear(b.center(), {-2, 5});
    ExpectNear(b.size(), {2, 3});

    picture->SetActive(false);
    EXPECT_EQ(box->bounds(), Bounds{});
}

TEST_F(PhysicsTest, CircleUnderNonUniformScaleUsesTheLargerAxis) {
    GameObject* o = Spawn("O", {0, 0});
    o->transform.localScale = {1, 3, 1};
    auto* circle = o->AddComponent<CircleCollider2D>();
    // The diameter of 1 is multiplied by the larger scale, 3, on both axes: the shape stays a
    // circle and does not become an ellipse.
    ExpectNear(circle->bounds().size(), {3, 3});
}

TEST_F(PhysicsTest, ConcavePolygonKeepsItsNotch) {
    GameObject* o = Spawn("L", {0, 0});
    auto* l = o->AddComponent<PolygonCollider2D>();
    l->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L, counter-clockwise
    EXPECT_TRUE(l->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(l->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(l->OverlapPoint({1.5f, 1.5f}));
    RaycastHit2D hit = Physics2D::Raycast({1.5f, 3}, {0, -1}, 5);
    ASSERT_TRUE(hit);
    // The floor of the notch. A convex hull would be hit earlier, at y = 1.5 on its slanted side
    // from (2, 1) to (1, 2).
    ExpectNear(hit.point, {1.5f, 1});

    // The list is edited in place with no setter call, so the collider has to notice the change by
    // itself at the next query.
    std::reverse(l->points.begin(), l->points.end());  // either winding
    EXPECT_FALSE(l->OverlapPoint({1.5f, 1.5f}));
    EXPECT_TRUE(l->OverlapPoint({0.5f, 1.5f}));

    // Ten corners of a convex outline: more than one Box2D polygon holds.
    l->points.clear();
    // Steps of 0.6283 radians, a tenth of a turn, on the unit circle. The points tested next lie
    // at opposite ends, so a piece lost when the outline is split would show.
    for (int i = 0; i < 10; ++i)
        l->points.push_back({std::cos(i * 0.6283f), std::sin(i * 0.6283f)});
    EXPECT_TRUE(l->OverlapPoint({0.9f, 0.1f}));
    EXPECT_TRUE(l->OverlapPoint({-0.9f, -0.1f}));
    EXPECT_FALSE(l->OverlapPoint({0.99f, 0.99f}));
}

// Shapes Box2D would abort on: they must leave the collider empty, with a warning for bad
// numbers, and never bring the game down.
TEST_F(PhysicsTest, DegenerateShapesAreLeftOut) {
    GameObject* o = Spawn("Bad", {0, 0});
    auto* line = o->AddComponent<PolygonCollider2D>();
    // Three points on one line enclose no area.
    line->points = {{0, 0}, {1, 0}, {2, 0}};
    auto* nan = o->AddComponent<PolygonCollider2D>();
    nan->points = {{0, 0}, {1, std::numeric_limits<float>::quiet_NaN()}, {0, 1}};
    auto* flat = o->AddComponent<BoxCollider2D>();
    flat->size = {1, 0};
    auto* edge = o->AddComponent<EdgeCollider2D>();
    // The infinite point spoils both segments that use it, leaving (1, 1) to (2, 1).
    edge->SetPoints({{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {1, 1}, {2, 1}});
    GameObject* zero = Spawn("Zero", {0, 0});
    zero->transform.localScale = {0, 0, 1};
    auto* squashed = zero->AddComponent<BoxCollider2D>();
    // Getting through these steps is part of the test, as the world has to handle the bad shapes
    // without aborting.
    Step(2);
    EXPECT_EQ(line->bounds(), Bounds{});
    EXPECT_EQ(nan->bounds(), Bounds{});
    EXPECT_EQ(flat->bounds(), Bounds{});
    EXPECT_EQ(squashed->bounds(), Bounds{});
    ExpectNear(edge->bounds().min, {1, 1});  // only the finite segment is left
    ExpectNear(edge->bounds().max, {2, 1});
}

TEST_F(PhysicsTest, TemplatesAuthorColliderFields) {
    Template tpl{"t", nlohmann::json::parse(R"({"name":"Line","components":[
        {"type":"EdgeCollider2D","isTrigger":true,"offset":[1,0],"points":[[0,0],[1,0],[1,1]]},
        {"type":"BoxCollider2D","size":[2,3],"enabled":false},
        {"type":"CircleCollider2D","radius":0.25},
        {"type":"PolygonCollider2D","points":[[0,0],[1,0],[0,1]]}]})")};
    GameObject* root = Instantiate(tpl);
    ASSERT_TRUE(root);
    auto* edge = root->GetComponent<EdgeCollider2D>();
    ASSERT_TRUE(edge);
    EXPECT_TRUE(edge->isTrigger);
    EXPECT_EQ(edge->edgeCount(), 2u);
    // The offset of 1 in x is added to the largest point, (1, 1).
    ExpectNear(edge->bounds().max, {2, 1});
    EXPECT_FALSE(root->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(root->GetComponent<CircleCollider2D>()->radius, 0.25f);
    EXPECT_EQ(root->GetComponent<PolygonCollider2D>()->points.size(), 3u);

    GameObject* copy = Instantiate(*root);  // a live copy goes through the same fields
    EXPECT_EQ(copy->GetComponent<EdgeCollider2D>()->points(), edge->points());
}

}  // namespace
