/*
 * Checks how popups enter and leave by stepping the engine in fixed frames and reading the
 * content's transform at chosen times. Each test starts a show or a hide on the content, runs to
 * the end of a movement, and compares position or scale with the expected target. It also checks
 * which objects are switched on or off and that finished movements leave no tween running. Times
 * are absolute game time, so the table tests reset the engine and rebuild their objects for each
 * row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/AnimationPopup.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
// A backdrop with its content, the way every popup of the game is built.
class AnimationPopupTest : public ::testing::Test {
protected:
    // Also called directly by the table tests, where it replaces all three pointers with fresh
    // objects. The popup component sits on an object of its own and moves whatever transform it is
    // given.
    void SetUp() override {
        Engine::ResetForTests();
        Tweens::KillAll();
        backdrop = GameObject::Create("Backdrop");
        content = GameObject::Create("Content", backdrop);
        popup = GameObject::Create("Popups")->AddComponent<AnimationPopup>();
    }
    void TearDown() override {
        Tweens::KillAll();
        Engine::ResetForTests();
    }
    // Runs frames of 0.02 s until game time has reached `seconds` since the test began.
    static void RunUntil(double seconds) {
        while (Time::time + Time::clockTolerance < seconds) Engine::Frame(0.02);
    }
    Transform& Content() const { return content->transform; }

    GameObject* backdrop = nullptr;
    GameObject* content = nullptr;
    AnimationPopup* popup = nullptr;
};

constexpr float kTime = 0.25f;  // the callers' duration
constexpr float kFrame = 0.02f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(AnimationPopupTest, ScaleShowGrowsFromNothingOvershootsAndSettles) {
    content->transform.localScale = Vector3::one();
    // Off-centre on purpose, so that a show which also moved the content would be noticed.
    content->transform.localPosition = {30, 40, 0};
    content->SetActive(false);
    popup->ShowPopup(Content(), TypePopup::Scale, kTime);
    EXPECT_TRUE(content->activeSelf());
    // No frame has run yet, so the start value must be set by ShowPopup itself; otherwise the
    // content would flash at full size.
    ExpectNear(Content().localScale, {0, 0, 0}, "jumps to nothing at once");
    // Stops at 0.14 s, which is 0.56 of the duration. OutQuad gives 1 - 0.44 * 0.44 = 0.81, so the
    // scale is about 0.89 of the 1.1 target.
    RunUntil(kTime / 2);
    EXPECT_GT(Content().localScale.x, 0.5f);  // OutQuad: more than half-way at half time
    EXPECT_LT(Content().localScale.x, 1.1f);
    RunUntil(kTime);
    ExpectNear(Content().localScale, {1.1f, 1.1f, 1.1f}, "the overshoot at `time`");
    // One frame into the second movement, from 1.1 back to 1, so the scale must lie strictly
    // between them.
    RunUntil(kTime + kFrame);
    EXPECT_LT(Content().localScale.x, 1.1f);
    EXPECT_GT(Content().localScale.x, 1.f);
    // The additional frame absorbs rounding up to whole frames: the first movement is seen to end
    // at 0.26 s, not 0.25 s.
    RunUntil(kTime + popup->timeExtra + kFrame);
    ExpectNear(Content().localScale, {1, 1, 1}, "at rest after a further timeExtra");
    ExpectNear(Content().localPosition, {30, 40, 0}, "the position is not touched");
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The plain kinds pass the centre by 100 and come back, so their two targets differ. The Default
// kinds stop at the centre at once, so both targets are zero.
struct SlideCase {
    TypePopup type;
    Vector3 start, first, second;  // show: start, after `time`, after a further timeExtra
};

TEST_F(AnimationPopupTest, SlideShowsStartBeyondAnEdgeAndSettleAtTheCentre) {
    const std::vector<SlideCase> cases{
        {TypePopup::LeftToRight, {-2200, 0, 0}, {100, 0, 0}, {0, 0, 0}},
        {TypePopup::RightToLeft, {2200, 0, 0}, {-100, 0, 0}, {0, 0, 0}},
        {TypePopup::UpToDown, {0, 1200, 0}, {0, -100, 0}, {0, 0, 0}},
        {TypePopup::DownToUp, {0, -1200, 0}, {0, 100, 0}, {0, 0, 0}},
        {TypePopup::LeftToRightDefault, {-2200, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {TypePopup::RightToLeftDefault, {2200, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {TypePopup::UpToDownDefault, {0, 1200, 0}, {0, 0, 0}, {0, 0, 0}},
        {TypePopup::DownToUpDefault, {0, -1200, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.type)));
        // The clock has to return to zero for each row, because RunUntil compares with absolute
        // time and would otherwise run no frames.
        Engine::ResetForTests();
        Tweens::KillAll();
        SetUp();
        content->transform.localScale = {0.5f, 0.5f, 1};
        content->SetActive(false);
        popup->ShowPopup(Content(), c.type, kTime);
        EXPECT_TRUE(content->activeSelf());
        ExpectNear(Content().localPosition, c.start, "start");
        RunUntil(kTime);
        ExpectNear(Content().localPosition, c.first, "first target");
        RunUntil(kTime + popup->timeExtra + kFrame);
        ExpectNear(Content().localPosition, c.second, "second target");
        ExpectNear(Content().localScale, {0.5f, 0.5f, 1}, "the scale is not touched");
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

struct HideCase {
    TypePopup type;
    Vector3 from;    // where the content is when the hide starts
    Vector3 windUp;  // after timeExtra (the same as `from` for kinds without one)
    Vector3 exit;    // after a further `time`
    // The wind-up position is compared only when this is set.
    bool windsUp;
};

TEST_F(AnimationPopupTest, HidesWindUpFromWhereTheContentIsThenLeaveAndSwitchBothOff) {
    // The wind-up is measured from the current position, 100 against the direction of travel, with
    // the other axis going to zero: from (40, 30), LeftToRight goes to 40 - 100 = -60 and UpToDown
    // to 30 + 100 = 130. The exit lies on the side opposite to where the same kind enters, so
    // LeftToRight comes from -2200 and leaves at 2200.
    const std::vector<HideCase> cases{
        {TypePopup::LeftToRight, {40, 30, 0}, {-60, 0, 0}, {2200, 0, 0}, true},
        {TypePopup::RightToLeft, {40, 30, 0}, {140, 0, 0}, {-2200, 0, 0}, true},
        {TypePopup::UpToDown, {40, 30, 0}, {0, 130, 0}, {0, -1200, 0}, true},
        {TypePopup::DownToUp, {40, -30, 0}, {0, -130, 0}, {0, 1200, 0}, true},
        {TypePopup::LeftToRightDefault, {40, 30, 0}, {}, {2200, 0, 0}, false},
        {TypePopup::RightToLeftDefault, {40, 30, 0}, {}, {-2200, 0, 0}, false},
        {TypePopup::UpToDownDefault, {40, 30, 0}, {}, {0, -1200, 0}, false},
        {TypePopup::DownToUpDefault, {40, 30, 0}, {}, {0, 1200, 0}, false},
    };
    for (const HideCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.type)));
        Engine::ResetForTests();
        Tweens::KillAll();
        SetUp();
        content->transform.localPosition = c.from;
        popup->HidePopup(Content(), c.type, kTime);
        // A kind without a wind-up leaves straight away and needs only the duration; the others
        // add the wind-up and one frame for rounding.
        double exitAt = kTime;
        if (c.windsUp) {
            RunUntil(popup->timeExtra);
            ExpectNear(Content().localPosition, c.windUp, "wind-up");
            exitAt += popup->timeExtra + kFrame;
        }
        // Both must stay on until the exit is complete, or the movement would not be seen.
        EXPECT_TRUE(content->activeSelf());
        EXPECT_TRUE(backdrop->activeSelf());
        RunUntil(exitAt);
        ExpectNear(Content().localPosition, c.exit, "exit");
        EXPECT_FALSE(content->activeSelf());
        EXPECT_FALSE(backdrop->activeSelf());
    }
}

TEST_F(AnimationPopupTest, ScaleHideSwellsThenShrinksToNothingAndSwitchesBothOff) {
    popup->HidePopup(Content(), TypePopup::Scale, kTime);
    RunUntil(popup->timeExtra);
    ExpectNear(Content().localScale, {1.1f, 1.1f, 1.1f}, "wind-up");
    EXPECT_TRUE(content->activeSelf());
    // The shrink starts only once the wind-up has finished on a frame, hence the extra frame.
    RunUntil(popup->timeExtra + kFrame + kTime);
    ExpectNear(Content().localScale, {0, 0, 0}, "gone");
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());
}

TEST_F(AnimationPopupTest, ShowSwitchesOnOnlyTheContent) {
    backdrop->SetActive(false);
    content->SetActive(false);
    popup->ShowPopup(Content(), TypePopup::Scale, kTime);
    EXPECT_TRUE(content->activeSelf());
    // The backdrop is left to the caller. activeSelf is the object's own flag, so the content
    // reads as on although its parent is off.
    EXPECT_FALSE(backdrop->activeSelf());
}

TEST_F(AnimationPopupTest, KindsOutsideTheTableLeaveThePopupUntouched) {
    for (int kind : {-1, 9, 42}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        content->SetActive(false);
        content->transform.localPosition = {5, 6, 0};
        content->transform.localScale = {0.7f, 0.7f, 1};
        popup->ShowPopup(Content(), static_cast<TypePopup>(kind), kTime);
        EXPECT_FALSE(content->activeSelf());
        // Switched on again so that a hide acting on an unknown kind would be visible as a
        // switch-off.
        content->SetActive(true);
        popup->HidePopup(Content(), static_cast<TypePopup>(kind), kTime);
        // The clock is not reset between these rounds, so the target is relative to the present
        // time.
        RunUntil(Time::time + 1);
        EXPECT_TRUE(content->activeSelf());
        EXPECT_TRUE(backdrop->activeSelf());
        ExpectNear(Content().localPosition, {5, 6, 0}, "position");
        ExpectNear(Content().localScale, {0.7f, 0.7f, 1}, "scale");
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(AnimationPopupTest, ReopeningDuringAHideLeavesTheHideRunning) {
    // Nothing is stopped: the earlier hide still ends by switching the popup off.
    popup->HidePopup(Content(), TypePopup::Scale, kTime);
    // By now the wind-up is over and the hide is shrinking the content, so the show competes with
    // its last movement.
    RunUntil(popup->timeExtra + kFrame);
    popup->ShowPopup(Content(), TypePopup::Scale, kTime);
    RunUntil(1);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());
}

TEST_F(AnimationPopupTest, ShowAndHideUseTheAuthoredKindsOnTheirOwnObject) {
    GameObject* panel = GameObject::Create("Panel", content);
    // Show and Hide take no transform: they act on the object that carries the component, here a
    // panel one level below the content.
    auto* own = panel->AddComponent<AnimationPopup>();
    own->typeShowPopup = TypePopup::DownToUpDefault;
    own->typeHidePopup = TypePopup::UpToDownDefault;
    own->Show();
    ExpectNear(panel->transform.localPosition, {0, -1200, 0}, "show start");
    RunUntil(kTime);
    ExpectNear(panel->transform.localPosition, {0, 0, 0}, "shown");
    own->Hide();
    // The hide starts at 0.26 s and ends at 0.51 s, so frame 26 at 0.52 s is the first to show it
    // finished. Twice the duration alone would stop at 0.50 s.
    RunUntil(2 * kTime + kFrame);
    ExpectNear(panel->transform.localPosition, {0, -1200, 0}, "hidden");
    EXPECT_FALSE(panel->activeSelf());
    // Hide switches off its own object and the direct parent, so the backdrop, one level higher,
    // stays on.
    EXPECT_FALSE(content->activeSelf());  // the panel's parent
    EXPECT_TRUE(backdrop->activeSelf());
}
}  // namespace
