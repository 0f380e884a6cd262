/*
 * Counts the enter callbacks that a trigger and its partner receive as objects move, change shape,
 * switch on and off or die. A table of small scripts runs against one trigger circle and one solid
 * box, and both sides must hear of the same number of enters. Moves take effect at the next step,
 * so where a script places its steps decides what counts as an overlap. The separate tests after
 * the table cover which collider is passed, callbacks that destroy objects in mid-delivery, and
 * pairs that must not report at all.
 */
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "PhysicsTestScene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// A trigger circle at the origin and a solid box that starts far away; each case moves things
// around and counts what both sides were told.
struct Pair {
    GameObject* trigger;
    GameObject* mover;
    CircleCollider2D* circle;
    BoxCollider2D* box;
    TriggerRecorder* onTrigger;
    TriggerRecorder* onMover;

    // The box's left face lands at 0.1, well within the circle's radius of 0.5.
    void MoveIn() const { mover->transform.localPosition = {0.6f, 0}; }
    // Also the mover's starting place; the box's left face is then at 4.5, far from the circle at
    // the origin.
    void MoveOut() const { mover->transform.localPosition = {5, 0}; }
};

struct TriggerCase {
    const char* name;
    std::function<void(Pair&)> run;
    int enters;  // told to each side
};
// The case's name, not a dump of its bytes, in test listings.
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

// One frame of 0.02 s is one physics step, so Step(50) is a second of game time.
void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Frame(0.02);
}

const TriggerCase kCases[] = {
    {"EnterOnOverlapStart",
     [](Pair& p) {
         Step();
         p.MoveIn();
         // The extra steps show that staying inside is not counted again.
         Step(3);
     },
     1},
    {"LeaveAndReenterCountsTwice",
     [](Pair& p) {
         p.MoveIn();
         Step();
         p.MoveOut();
         Step();
         p.MoveIn();
         Step();
     },
     2},
    {"MovingWithinTheOverlapIsNoNewEnter",
     [](Pair& p) {
         p.MoveIn();
         Step();
         p.mover->transform.localPosition = {0.3f, 0.2f};
         Step();
         // Turning the box in place keeps the overlap, so the pair must still count as the same
         // one.
         p.mover->transform.localRotation = 45;
         Step();
     },
     1},
    {"ReshapingWhileOverlappingIsNoNewEnter",
     [](Pair& p) {
         p.MoveIn();
         Step();
         // The left face is now at 0.6 - 0.4 = 0.2, still inside the circle. This change and the
         // two below keep the shapes overlapping throughout, so replacing a shape must not look
         // like leaving and entering.
         p.box->size = {0.8f, 0.4f};
         Step();
         p.mover->transform.localScale = {1.5f, 1.5f, 1};
         Step();
         p.circle->radius = 0.7f;
         Step();
     },
     1},
    {"InOutInBetweenStepsIsNothing",
     [](Pair& p) {
         p.MoveIn();
         // Only the position at the step matters: the box is back at 5 by then, and the path
         // between is not swept.
         p.MoveOut();
         Step(2);
     },
     0},
    {"InactiveObjectNeverTriggers",
     [](Pair& p) {
         p.mover->SetActive(false);
         p.MoveIn();
         Step(3);
     },
     0},
    {"ChildOfInactiveParentNeverTriggers",
     [](Pair& p) {
         GameObject* parent = GameObject::Create("Parent");
         p.mover->SetParent(parent);
         // The mover's own active flag is left alone; being under an inactive parent has to be
         // enough.
         parent->SetActive(false);
         p.MoveIn();
         Step(3);
     },
     0},
    {"ReactivatedInsideEntersAgain",
     [](Pair& p) {
         p.MoveIn();
         Step();
         p.mover->SetActive(false);
         // This step lets the world see the mover gone, which ends the first overlap. Switching it
         // back on in place then begins a second.
         Step();
         p.mover->SetActive(true);
         Step();
     },
     2},
    {"DisabledColliderNeverTriggers",
     [](Pair& p) {
         p.box->SetEnabled(false);
         p.MoveIn();
         Step(3);
     },
     0},
    {"NonTriggerPairIsIgnored",
     [](Pair& p) {
         // Both colliders are now solid, and a pair needs at least one trigger to be reported.
         p.circle->isTrigger = false;
         p.MoveIn();
         Step(3);
     },
     0},
    {"DisabledComponentsAreToldToo",
     [](Pair& p) {
         // Disabling a recorder does not stop its callbacks, unlike disabling a collider as in the
         // case above.
         p.onTrigger->SetEnabled(false);
         p.onMover->SetEnabled(false);
         p.MoveIn();
         Step();
     },
     1},
    {"SmallMoveInsideTheBroadPhaseMarginCounts",
     [](Pair& p) {
         // Shapes' own boxes 0.04 apart: well inside Box2D's fattened boxes, so only a fresh
         // filtering after the move finds the pair.
         p.mover->transform.localPosition = {1.04f, 0};
         Step();
         // The left face moves from 0.54 to 0.48, past the circle's rim at 0.5.
         p.mover->transform.localPosition = {0.98f, 0};
         Step();
     },
     1},
    {"TriggerMovesOntoTheOther",
     [](Pair& p) {
         // The circle's right rim reaches 4.9, past the box's left face at 4.5. Here the trigger
         // moves and the solid box stays still, the reverse of most cases.
         p.trigger->transform.localPosition = {4.4f, 0};
         Step();
         p.trigger->transform.localPosition = {0, 0};
         Step();
         p.trigger->transform.localPosition = {4.4f, 0.1f};
         Step();
     },
     2},
    {"ParentCarriesTheMoverIn",
     [](Pair& p) {
         GameObject* parent = GameObject::Create("Parent");
         p.mover->SetParent(parent);
         // The mover's local position stays 5, so it ends up at 0.5 in the world. A check that
         // watched local positions alone would miss this move.
         parent->transform.localPosition = {-4.5f, 0};
         Step();
     },
     1},
    {"DestroyedBeforeTheStepIsNeverTold",
     [](Pair& p) {
         p.MoveIn();
         GameObject::Destroy(p.mover);  // removed at the frame's end, dead from now
         Step();
     },
     0},
};

// Every case runs twice: at once, and after a second of stillness in which Box2D has put
// every body to sleep, so that nothing may depend on a body happening to be awake.
class TriggerCases : public PhysicsTest,
                     public ::testing::WithParamInterface<std::tuple<TriggerCase, bool>> {};

// Builds the pair afresh for each case, optionally lets it settle, runs the script and then
// compares both counts with the table.
TEST_P(TriggerCases, BothSidesCountEnters) {
    const auto& [testCase, afterIdle] = GetParam();
    Pair p{};
    p.trigger = Spawn("Trigger", {0, 0});
    p.circle = p.trigger->AddComponent<CircleCollider2D>();
    p.circle->isTrigger = true;
    p.onTrigger = p.trigger->AddComponent<TriggerRecorder>();
    p.mover = Spawn("Mover", {5, 0});
    p.box = p.mover->AddComponent<BoxCollider2D>();
    p.onMover = p.mover->AddComponent<TriggerRecorder>();
    // A script may destroy the mover, after which p.onMover must not be read. The Ref turns false
    // instead, and the check on that side is skipped.
    Ref<TriggerRecorder> moverSide(p.onMover);
    if (afterIdle) Step(50);

    testCase.run(p);

    EXPECT_EQ(p.onTrigger->count(), testCase.enters);
    if (moverSide) {
        EXPECT_EQ(moverSide->count(), testCase.enters);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerCases,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, so a new case's name must keep to that.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_AfterIdle" : "");
                         });

TEST_F(PhysicsTest, EachSideGetsTheOtherCollider) {
    GameObject* a = Spawn("A", {0, 0});
    auto* circle = a->AddComponent<CircleCollider2D>();
    circle->isTrigger = true;
    auto* recordA = a->AddComponent<TriggerRecorder>();
    auto* recordA2 = a->AddComponent<TriggerRecorder>();
    GameObject* b = Spawn("B", {0.2f, 0});
    auto* box = b->AddComponent<BoxCollider2D>();
    auto* recordB = b->AddComponent<TriggerRecorder>();
    Step();
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(recordA->count(), 1);
    EXPECT_EQ(recordA->enters[0].Get(), box);
    EXPECT_EQ(recordA2->count(), 1);  // every component of the object
    ASSERT_EQ(recordB->count(), 1);
    EXPECT_EQ(recordB->enters[0].Get(), circle);
}

TEST_F(PhysicsTest, CallbackDestroyingAnotherEnteringObjectSkipsIt) {
    // Two boxes enter the same trigger in the same step; the first one's callback destroys the
    // second, whose pair must then be skipped on both sides.
    GameObject* trigger = Spawn("Trigger", {0, 0});
    trigger->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* onTrigger = trigger->AddComponent<TriggerRecorder>();
    GameObject* first = Spawn("First", {0.3f, 0});
    first->AddComponent<BoxCollider2D>();
    auto* onFirst = first->AddComponent<TriggerRecorder>();
    GameObject* second = Spawn("Second", {-0.3f, 0});
    second->AddComponent<BoxCollider2D>();
    auto* onSecond = second->AddComponent<TriggerRecorder>();
    Ref<TriggerRecorder> secondSide(onSecond);
    // Captured by value, since the callback runs later, inside the frame. The test relies on
    // First's pair being delivered before Second's; the other way round, the trigger would have
    // counted both.
    onFirst->react = [second](Collider2D&) { GameObject::Destroy(second); };

    Engine::Frame(0.02);

    EXPECT_EQ(onTrigger->count(), 1);
    EXPECT_EQ(onTrigger->enters[0]->gameObject(), first);
    EXPECT_EQ(onFirst->count(), 1);
    // The frame has ended, so Second and its recorder are gone and onSecond may no longer be used.
    EXPECT_FALSE(secondSide.IsValid());
}

TEST_F(PhysicsTest, CallbackDestroyingItsOwnObjectStopsTheRestOfThatPair) {
    GameObject* trigger = Spawn("Trigger", {0, 0});
    trigger->AddComponent<CircleCollider2D>()->isTrigger = true;
    int firstCalls = 0, secondCalls = 0;
    trigger->AddComponent<TriggerRecorder>()->react = [&](Collider2D&) {
        ++firstCalls;
        // The object dies while its own callback is running. The rest of the pair has to be
        // checked again after each call: the trigger's second recorder and the other side must
        // both stay silent.
        GameObject::Destroy(trigger);
    };
    trigger->AddComponent<TriggerRecorder>()->react = [&](Collider2D&) { ++secondCalls; };
    GameObject* other = Spawn("Other", {0.2f, 0});
    other->AddComponent<BoxCollider2D>();
    auto* onOther = other->AddComponent<TriggerRecorder>();

    // The second step would expose a callback that was merely delayed.
    Step(2);

    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(onOther->count(), 0);  // its partner died before its turn
}

TEST_F(PhysicsTest, CallbackDestroyingThePartnerStopsTheRestOfThatPair) {
    GameObject* trigger = Spawn("Trigger", {0, 0});
    trigger->AddComponent<CircleCollider2D>()->isTrigger = true;
    GameObject* other = Spawn("Other", {0.2f, 0});
    other->AddComponent<BoxCollider2D>();
    int secondCalls = 0;
    trigger->AddComponent<TriggerRecorder>()->react = [other](Collider2D&) {
        GameObject::Destroy(other);
    };
    trigger->AddComponent<TriggerRecorder>()->react = [&](Collider2D&) { ++secondCalls; };

    Step(2);

    EXPECT_EQ(secondCalls, 0);  // would be handed a destroyed collider
}

TEST_F(PhysicsTest, CollidersOnOneObjectNeverReportEachOther) {
    GameObject* a = Spawn("A", {0, 0});
    // The circle and the box share a centre and one is a trigger, so on two separate objects they
    // would count as an enter.
    a->AddComponent<CircleCollider2D>()->isTrigger = true;
    a->AddComponent<BoxCollider2D>();
    auto* record = a->AddComponent<TriggerRecorder>();
    Step(2);
    EXPECT_EQ(record->count(), 0);
}

TEST_F(PhysicsTest, EdgesNeverTouchEdges) {
    GameObject* a = Spawn("A", {0, 0});
    auto* edgeA = a->AddComponent<EdgeCollider2D>();
    edgeA->isTrigger = true;
    edgeA->SetPoints({{-1, 0}, {1, 0}});
    auto* record = a->AddComponent<TriggerRecorder>();
    GameObject* b = Spawn("B", {0, 0});
    // Crosses the first edge at the origin, so the shapes do meet and it is the kind of shape that
    // prevents a report.
    b->AddComponent<EdgeCollider2D>()->SetPoints({{0, -1}, {0, 1}});
    Step(2);
    EXPECT_EQ(record->count(), 0);  // a Box2D limitation, kept on purpose
}

TEST_F(PhysicsTest, ColliderAddedToALiveObjectJoinsAtTheNextStep) {
    GameObject* a = Spawn("A", {0, 0});
    a->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* record = a->AddComponent<TriggerRecorder>();
    // Steps with the trigger alone first, so that B joins a world that is already running.
    Step();
    GameObject* b = Spawn("B", {0, 0});
    b->AddComponent<CircleCollider2D>();
    Step();
    EXPECT_EQ(record->count(), 1);
    EXPECT_EQ(PhysicsWorld::Instance().colliders().size(), 2u);
    GameObject::Destroy(b);
    Step();
    // The destroyed object's collider must also leave the world's list; otherwise later steps
    // would work on a dead collider.
    EXPECT_EQ(PhysicsWorld::Instance().colliders().size(), 1u);
}

}  // namespace
