/*
 * Checks the animator and its clip loading by running 0.02 s engine frames over small clips
 * written to a temporary folder. The fixture writes the clips, points the resource search path at
 * them and provides one object to animate. The tests play states or set parameters, step frames,
 * and compare the current state with what the transforms and children show. The frame that enters
 * a state shows its time 0, so the Nth frame of a state shows (N - 1) * 0.02 s.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/Tweens.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ColorTarget.h"

namespace {
// A minimal target for a clip's color curve; it stores the colour so a test can read it back.
class ClipTint final : public Component, public ColorTarget {
public:
    Color color = Color::white();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Clip files in a folder of their own, found through the resource search path.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable string; each test gets a
        // folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "riddlebox-anim-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        std::filesystem::create_directories(_folder / "Animations");
        Write("Still",
              R"({"curves": [{"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]]]}]})");
        // The scale at time t is 1 + t for the first second, which gives the expected numbers
        // below. The keys hold x and y only; z must stay 1.
        Write("Grow",
              R"({"curves": [{"property": "localScale", "keys": [[0, [1, 1]], [1, [2, 2]]]}]})");
        // Two curves address children by path and the third, without a path, turns the object
        // itself. Glow is off for the first 0.3 s of each loop.
        Write("Shine", R"({"loop": true, "length": 1, "curves": [
            {"path": "Star", "property": "color", "keys": [[0, "#FFFFFF"], [1, [1, 1, 1, 0]]]},
            {"path": "Glow", "property": "active", "keys": [[0, false], [0.3, true]]},
            {"property": "localRotation", "keys": [[0, 0], [1, 360]]}]})");
        // Broken fails as JSON, while BadCurve is valid JSON with an unknown property; both must
        // load as null.
        Write("Broken", "{ not json");
        Write("BadCurve", R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})");
        Engine::ResetForTests();
        Resources::SetSearchPath({_folder});
        // The clip names repeat from test to test while the folder changes, so clips cached
        // earlier have to go.
        AnimationClip::ClearCache();
        object = GameObject::Create("Level");
    }
    void TearDown() override {
        Engine::ResetForTests();
        Tweens::KillAll();
        AnimationClip::ClearCache();
        // With an error_code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    void Write(const std::string& clip, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a clip is loaded from it.
        std::ofstream(_folder / "Animations" / (clip + ".json")) << text;
    }
    Animator* MakeAnimator() {
        auto* a = object->AddComponent<Animator>();
        a->states = {{"Idle", "Animations/Still"}, {"Grow", "Animations/Grow"}};
        a->defaultState = "Idle";
        return a;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Frame(0.02);
    }
    float ScaleX() const { return object->transform.localScale.x; }

    GameObject* object = nullptr;

private:
    std::filesystem::path _folder;
};

TEST_F(AnimatorTest, PlayingAStateAgainRestartsItFromItsStart) {
    Animator* a = MakeAnimator();
    a->Play("Grow");
    Frames(1);  // the first frame shows the first key
    EXPECT_EQ(a->currentState(), "Grow");
    EXPECT_EQ(ScaleX(), 1);
    // 25 frames past the start is 0.5 s, so the scale is 1.5.
    Frames(25);
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-4f);
    a->Play("Grow");
    Frames(1);
    EXPECT_EQ(ScaleX(), 1);
    EXPECT_EQ(a->stateTime(), 0);
    Frames(1);
    EXPECT_NEAR(ScaleX(), 1.02f, 1e-4f);
    Frames(60);  // a one-shot clip holds its last key
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_EQ(object->transform.localScale.z, 1);

    // An unknown name leaves the current state in place.
    a->Play("NoSuchState");
    EXPECT_EQ(a->currentState(), "Grow");
}

TEST_F(AnimatorTest, BoolParameterAndExitTimeDriveTransitions) {
    Animator* a = MakeAnimator();
    // The first transition waits for isWin to be true. The second names no parameter and fires
    // when its clip has ended.
    a->transitions = {{"Idle", "Grow", "isWin", true, -1}, {"Grow", "Idle", "", true, -1}};
    Frames(1);
    EXPECT_EQ(a->currentState(), "Idle");
    a->SetBool("isWin", false);
    Frames(5);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_FALSE(a->GetBool("isWin"));
    EXPECT_FALSE(a->GetBool("neverSet"));

    a->SetBool("isWin", true);
    EXPECT_TRUE(a->GetBool("isWin"));
    Frames(1);  // the same frame's evaluation takes the transition and shows the new state's start
    EXPECT_EQ(a->currentState(), "Grow");
    EXPECT_EQ(ScaleX(), 1);
    // Clearing the parameter does not undo the transition; Grow plays on until its own exit.
    a->SetBool("isWin", false);
    // 49 frames after the start is 0.98 s, one frame short of the clip's end.
    Frames(49);
    EXPECT_EQ(a->currentState(), "Grow");
    EXPECT_NEAR(ScaleX(), 1.98f, 1e-4f);
    Frames(1);  // the clip has played to its end: no condition, exit time 1
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_EQ(ScaleX(), 1);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndRestartsWhenEnabled) {
    Animator* a = MakeAnimator();
    a->Play("Grow");
    // The first frame shows time 0 and ten more add 0.2 s.
    Frames(11);
    EXPECT_NEAR(ScaleX(), 1.2f, 1e-4f);
    a->SetEnabled(false);
    Frames(20);
    EXPECT_NEAR(ScaleX(), 1.2f, 1e-4f);
    // The state's time stops along with the pose, so nothing advances unseen while the animator is
    // disabled.
    EXPECT_NEAR(a->stateTime(), 0.2f, 1e-4f);
    a->SetEnabled(true);  // like a fresh activation: the default state from its start
    Frames(1);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_EQ(ScaleX(), 1);
}

TEST_F(AnimatorTest, ClipDrivesChildColourActiveAndLoops) {
    GameObject* star = GameObject::Create("Star", object);
    auto* tint = star->AddComponent<ClipTint>();
    GameObject* glow = GameObject::Create("Glow", object);
    auto* a = object->AddComponent<Animator>();
    a->states = {{"Shine", "Animations/Shine"}};  // no default named: the first state
    struct Sample {
        int frame;
        float alpha;
        bool glowOn;
        float rotation;
    };
    int frame = 0;
    // Frame 17 shows 0.32 s: alpha 1 - 0.32 = 0.68, Glow past its 0.3 s key, rotation 0.32 * 360 =
    // 115.2. Frame 63 is 1.24 s, which loops to 0.24 s: alpha 0.76, Glow off again, rotation 86.4.
    for (Sample s : {Sample{1, 1, false, 0},
                     {17, 0.68f, true, 115.2f},
                     {26, 0.5f, true, 180},
                     {63, 0.76f, false, 86.4f}}) {
        // Sample frames are absolute, so only the difference is run.
        Frames(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(tint->color.a, s.alpha, 1e-3f);
        EXPECT_EQ(glow->activeSelf(), s.glowOn);
        EXPECT_NEAR(object->transform.localRotation, s.rotation, 0.05f);
    }
}

TEST_F(AnimatorTest, BadClipsPlayNothing) {
    EXPECT_EQ(AnimationClip::Load("Animations/Broken"), nullptr);
    EXPECT_EQ(AnimationClip::Load("Animations/BadCurve"), nullptr);
    EXPECT_EQ(AnimationClip::Load("Animations/Missing"), nullptr);
    std::string error;
    EXPECT_EQ(AnimationClip::Parse(nlohmann::json::parse(R"({"curves": [{"property": "active",
        "keys": [[0, 3]]}]})"),
                                   "x", error),
              nullptr);
    // The message has to name the curve and the key, so an author can find the bad entry: here a
    // number where active expects a boolean.
    EXPECT_NE(error.find("curve 0: key 0"), std::string::npos) << error;

    auto* a = object->AddComponent<Animator>();
    a->states = {{"A", "Animations/Broken"}, {"B", "Animations/Missing"}};
    // Neither clip nor the default scale gives 3, so a write to the transform would show.
    object->transform.localScale = Vector3(3, 3, 3);
    a->Play("B");
    Frames(10);
    // The state is entered even though its clip did not load.
    EXPECT_EQ(a->currentState(), "B");
    EXPECT_EQ(ScaleX(), 3);
}

TEST_F(AnimatorTest, AuthoredDisabledAnimatorWaitsUntilEnabled) {
    Template tpl{"Levels/Test", nlohmann::json::parse(R"({"name": "Picture", "scale": [3, 3],
        "components": [{"type": "Animator", "enabled": false, "defaultState": "Hint",
          "states": {"Hint": "Animations/Grow", "Rest": "Animations/Still"},
          "transitions": [{"from": "Hint", "to": "Rest", "parameter": "stop", "value": true}]}]})")};
    GameObject* picture = Instantiate(tpl);
    ASSERT_NE(picture, nullptr);
    auto* a = picture->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->states.size(), 2u);
    ASSERT_EQ(a->transitions.size(), 1u);
    EXPECT_EQ(a->transitions[0].parameter, "stop");
    // A transition authored without an exit time gets a negative one, so its parameter alone
    // decides.
    EXPECT_LT(a->transitions[0].exitTime, 0);

    Frames(10);
    // While disabled, not even the first key of the default state is applied; the authored scale
    // stays.
    EXPECT_EQ(picture->transform.localScale.x, 3);
    a->SetEnabled(true);
    // The first frame after enabling shows time 0, and 25 more reach 0.5 s.
    Frames(26);
    EXPECT_EQ(a->currentState(), "Hint");
    EXPECT_NEAR(picture->transform.localScale.x, 1.5f, 1e-4f);
    a->SetBool("stop", true);
    Frames(1);
    EXPECT_EQ(a->currentState(), "Rest");

    // Copying a live object must carry over the animator's states and transitions as well.
    GameObject* copy = Instantiate(*picture);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->states.size(), 2u);
    EXPECT_EQ(copied->transitions[0].to, "Rest");
}
}  // namespace
