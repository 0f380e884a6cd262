/*
 * Pins down when tweens move, complete and die by stepping 0.02 s frames and checking values,
 * active counts and a log filled by completion callbacks. The fixture resets the engine and the
 * tweens around each test and provides one object. A tween created between frames advances on the
 * next one, so after N frames it has run N * 0.02 s; one started inside an Update or a completion
 * also first moves on the following frame. Shake paths are checked on their own first, then
 * through the rotation tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/ShakePath.h"
#include "platform/anim/TweenShortcuts.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ColorTarget.h"

namespace {
// Stores the colour it is given, for the colour and fade tweens; its removal also stands for a
// target that dies before its object.
class TestTint final : public Component, public ColorTarget {
public:
    Color color = Color::white();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Stores the fill amount; one test uses it merely as the owner a tween is linked to.
class TestBar final : public Component, public FillTarget {
public:
    float fill = 0;
    float GetFillAmount() const override { return fill; }
    void SetFillAmount(float amount) override { fill = amount; }
};

// Starts a tween from its own Update, the way game components do.
class MoveOnFirstUpdate final : public Component {
public:
    // Set by the test after AddComponent and before the tween completes; the callback uses it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    void Update() override {
        // Without this guard, a new tween would start on every frame.
        if (_done) return;
        _done = true;
        DOLocalMove(transform(), Vector3(4, 0, 0), 0.1f).SetEase(Ease::Linear).OnComplete([this] {
            log->push_back("moved at frame " + std::to_string(Time::frameCount));
        });
    }

private:
    bool _done = false;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Tweens::KillAll();
        // A fixed seed makes the shakes draw the same offsets on each run.
        Random::InitState(7);
        object = GameObject::Create("Item");
    }
    void TearDown() override {
        // Callbacks refer to the log and to locals of the test body, so no tween may outlive the
        // test.
        Tweens::KillAll();
        Engine::ResetForTests();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Frame(0.02);
    }
    GameObject* object = nullptr;
    std::vector<std::string> log;
};

TEST_F(TweenTest, ChainedMovesFromACompletionKeepTheirTiming) {
    Transform& t = object->transform;
    // 0.3 s to (3, 0); its completion starts 1 s on to (3, 5).
    DOMove(t, Vector3(3, 0, 0), 0.3f).SetEase(Ease::Linear).OnComplete([&] {
        log.push_back("first");
        DOMove(t, Vector3(3, 5, 0), 1.f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("second");
        });
    });
    struct Sample {
        int frame;
        Vector3 position;
        std::vector<std::string> log;
    };
    // 0.3 s is 15 frames of 0.2 units each. The chained move takes 50 frames of 0.1 units, from
    // frame 16 to frame 65.
    const std::vector<Sample> samples{
        {1, {0.2f, 0, 0}, {}},
        {5, {1.0f, 0, 0}, {}},
        {14, {2.8f, 0, 0}, {}},
        {15, {3, 0, 0}, {"first"}},     // ends exactly on its target
        {16, {3, 0.1f, 0}, {"first"}},  // the chained move starts on the next frame
        {40, {3, 2.5f, 0}, {"first"}},
        {64, {3, 4.9f, 0}, {"first"}},
        {65, {3, 5, 0}, {"first", "second"}},
        {70, {3, 5, 0}, {"first", "second"}},
    };
    int frame = 0;
    for (const Sample& s : samples) {
        Frames(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(t.position().x, s.position.x, 1e-4f);
        EXPECT_NEAR(t.position().y, s.position.y, 1e-4f);
        EXPECT_EQ(log, s.log);
    }
    // Exact equality: the last step lands on the target itself, not on a sum of rounded steps.
    EXPECT_EQ(t.position(), Vector3(3, 5, 0));
    // Neither tween may stay registered once it has completed.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenStartedInUpdateMovesFromTheNextFrame) {
    auto* mover = object->AddComponent<MoveOnFirstUpdate>();
    mover->log = &log;
    Frames(1);  // frame 1: Update starts the tween
    EXPECT_EQ(object->transform.localPosition.x, 0);
    Frames(1);
    // 0.1 s is 5 frames of 0.8 units. Started in frame 1, the move covers frames 2 to 6.
    EXPECT_NEAR(object->transform.localPosition.x, 0.8f, 1e-4f);
    Frames(4);
    EXPECT_EQ(object->transform.localPosition.x, 4);
    EXPECT_EQ(log, std::vector<std::string>{"moved at frame 6"});
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    DOLocalMove(object->transform, Vector3(10, 0, 0), 1.f);
    Frames(25);  // half the time: OutQuad is 1 - (1 - 0.5)^2 = 0.75
    EXPECT_NEAR(object->transform.localPosition.x, 7.5f, 1e-3f);
    // 1 - (1 - 0.25)^2 = 0.4375.
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.25f), 0.4375f, 1e-6f);
    // OutBack overshoots on its way but has to end at exactly 1.
    EXPECT_EQ(EaseValue(Ease::OutBack, 1.f), 1.f);
    Frames(25);
    EXPECT_EQ(object->transform.localPosition.x, 10);
}

TEST_F(TweenTest, CompletionsOfOneFrameRunInCreationOrder) {
    // The scale tween sits on another object and is created first. It ends on frame 10 together
    // with the move, so creation order alone decides which logs first.
    GameObject* other = GameObject::Create("Other");
    DOScale(other->transform, 2.f, 0.2f).OnComplete([&] { log.push_back("scale"); });
    DOLocalMove(object->transform, Vector3(1, 1, 0), 0.2f).OnComplete([&] {
        log.push_back("move");
    });
    // Created last but done after 5 frames, so it logs before the others.
    DOLocalRotate(object->transform, 90, 0.1f).OnComplete([&] { log.push_back("rotate"); });
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"rotate", "scale", "move"}));
    EXPECT_EQ(other->transform.localScale, Vector3(2, 2, 2));
    EXPECT_EQ(object->transform.localRotation, 90);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileGameTimeStandsStill) {
    GameObject* other = GameObject::Create("Other");
    // SetUpdate(true) puts the tween on real time, which a time scale of 0 does not stop.
    DOLocalMove(object->transform, Vector3(1, 0, 0), 0.2f).SetUpdate(true).OnComplete([&] {
        log.push_back("real");
    });
    DOLocalMove(other->transform, Vector3(1, 0, 0), 0.2f).OnComplete([&] {
        log.push_back("game");
    });
    Time::timeScale = 0;
    Frames(10);
    EXPECT_EQ(object->transform.localPosition.x, 1);
    EXPECT_EQ(other->transform.localPosition.x, 0);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    Time::timeScale = 1;
    // The game-time tween has used none of its 0.2 s so far, so it needs all ten frames now.
    Frames(10);
    EXPECT_EQ(other->transform.localPosition.x, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TweenTest, DelayAndYoyoLoops) {
    // The delay takes 5 frames and each of the two legs 10, which makes 25 in all. Yoyo runs the
    // second leg backwards, so the tween ends where it began.
    DOLocalMove(object->transform, Vector3(2, 0, 0), 0.2f)
        .SetEase(Ease::Linear)
        .SetDelay(0.1f)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { log.push_back("done"); });
    Frames(5);  // the delay
    EXPECT_NEAR(object->transform.localPosition.x, 0, 1e-4f);
    Frames(10);  // a full forward leg
    EXPECT_NEAR(object->transform.localPosition.x, 2, 1e-4f);
    // Half of the way back, and still no completion: the callback waits for the last loop.
    Frames(5);
    EXPECT_NEAR(object->transform.localPosition.x, 1, 1e-4f);
    EXPECT_TRUE(log.empty());
    Frames(5);
    EXPECT_EQ(object->transform.localPosition.x, 0);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, ADelayThatEndsInsideAFrameStartsTheTweenThere) {
    // After two frames 0.04 s have passed, 0.01 s beyond the delay, which is a tenth of the move.
    // The surplus counts towards the tween and is not rounded away to a frame boundary.
    DOLocalMove(object->transform, Vector3(1, 0, 0), 0.1f).SetEase(Ease::Linear).SetDelay(0.03f);
    Frames(1);
    EXPECT_EQ(object->transform.localPosition.x, 0);
    Frames(1);  // 0.01 s past the delay
    EXPECT_NEAR(object->transform.localPosition.x, 0.1f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(object->transform.localPosition.x, 0.3f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutItsCallback) {
    GameObject* child = GameObject::Create("Coin", object);
    auto* tint = object->AddComponent<TestTint>();
    DOMove(child->transform, Vector3(5, 5, 0), 0.5f).OnComplete([&] { log.push_back("child"); });
    DOColor(*tint, Color{1, 1, 1, 0}, 0.5f).OnComplete([&] { log.push_back("tint"); });
    Tween survivor =
        DOScale(object->transform, 3.f, 0.5f).OnComplete([&] { log.push_back("object"); });
    // 5 of the 25 frames these tweens need, so all three are still running when the targets go.
    Frames(5);
    GameObject::Destroy(child);  // freed at this frame's end, after the tween pass
    GameObject::Destroy(tint);   // the colour's component dies, its object lives on
    Frames(1);
    // Only the scale tween is left: its own target lives, even though a component on the same
    // object was destroyed.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_TRUE(survivor.IsActive());
    Frames(30);
    EXPECT_EQ(log, std::vector<std::string>{"object"});
    EXPECT_FALSE(survivor.IsActive());
    survivor.Kill();  // a stale handle is harmless
    // A callback added through the stale handle must never run, as the unchanged log shows.
    survivor.OnComplete([&] { log.push_back("late"); });
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"object"});
}

// Both moves end on frame 5, in the same pass. The first completion destroys the other's target,
// which must silence that tween's callback although it was due in this very pass.
TEST_F(TweenTest, DestroyFromAnEarlierCompletionInTheSamePass) {
    GameObject* coin = GameObject::Create("Coin");
    DOLocalMove(object->transform, Vector3(1, 0, 0), 0.1f).OnComplete([&] {
        log.push_back("first");
        GameObject::Destroy(coin);
    });
    DOLocalMove(coin->transform, Vector3(1, 0, 0), 0.1f).OnComplete([&] { log.push_back("coin"); });
    Frames(10);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(TweenTest, KillByTargetAndByHandle) {
    auto* bar = object->AddComponent<TestBar>();
    DOFillAmount(*bar, 1.f, 1.f).OnComplete([&] { log.push_back("fill"); });
    DOLocalMove(object->transform, Vector3(1, 0, 0), 1.f).OnComplete([&] {
        log.push_back("move");
    });
    GameObject* other = GameObject::Create("Other");
    // Scales for 20 frames, so it is half done in time when the handle is killed below.
    Tween kept = DOScale(other->transform, 2.f, 0.4f).OnComplete([&] { log.push_back("other"); });
    Frames(10);
    float fillWhenKilled = bar->fill;
    EXPECT_GT(fillWhenKilled, 0);
    // Killing by object also reaches tweens on its components: the bar's fill and the transform's
    // move make 2.
    EXPECT_EQ(Tweens::Kill(*object), 2);
    EXPECT_FALSE(Tweens::IsTweening(*object));
    kept.Kill(true);  // jumps to its end and completes now
    EXPECT_EQ(other->transform.localScale, Vector3(2, 2, 2));
    // 1.2 s is longer than either killed tween had left, so a survivor would have changed the fill
    // or written to the log.
    Frames(60);
    EXPECT_EQ(bar->fill, fillWhenKilled);
    EXPECT_EQ(log, std::vector<std::string>{"other"});
}

TEST_F(TweenTest, LinkedOwnerDeathEndsTheTween) {
    GameObject* owner = GameObject::Create("Popup manager");
    auto* ownerComponent = owner->AddComponent<TestBar>();
    // The link ties the tween to a second lifetime: the moved object stays alive, yet the tween
    // must end with the linked component.
    DOLocalMove(object->transform, Vector3(1, 0, 0), 0.2f).SetLink(*ownerComponent).OnComplete([&] {
        log.push_back("moved");
    });
    Frames(2);
    GameObject::Destroy(owner);
    Frames(20);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, FadeKeepsTheTintAndRunsWhileInactive) {
    auto* tint = object->AddComponent<TestTint>();
    tint->color = {1, 0, 0, 1};
    DOFade(*tint, 0.f, 0.2f).SetEase(Ease::Linear);
    // Deactivating the target does not pause the tween; only destroying it does end it.
    object->SetActive(false);
    Frames(5);
    // Half of 0.2 s gives alpha 0.5, while red and green keep their values.
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(tint->color.r, 1);
    EXPECT_EQ(tint->color.g, 0);
    Frames(5);
    EXPECT_EQ(tint->color, (Color{1, 0, 0, 0}));
}

struct SegmentCountCase {
    float duration;
    int vibrato;
    int segments;
};

TEST(ShakePathTest, SegmentsFollowVibratoDurationAndFadeOut) {
    Random::InitState(11);
    // The count is duration times vibrato, with a minimum of 2: 0.5 s at 10 gives 5, 0.1 s gives 1
    // and is raised to 2, and a duration of 0 also gives 2. 0.7 has no exact binary form, but the
    // count must still be 7.
    for (SegmentCountCase c :
         {SegmentCountCase{2, 5, 10}, {0.5f, 10, 5}, {0.1f, 10, 2}, {0, 10, 2}, {0.7f, 10, 7}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " s, vibrato " << c.vibrato);
        ShakePath path(c.duration, 10, c.vibrato, 90, true);
        EXPECT_EQ(static_cast<int>(path.segments().size()), c.segments);
    }

    // Fade-out: segment i lasts in proportion to i + 1, magnitude falls by strength / n.
    ShakePath faded(2, 10, 5, 50, true);
    const auto& s = faded.segments();
    ASSERT_EQ(s.size(), 10u);
    float total = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        total += s[i].duration;
        // 55 is 1 + 2 + ... + 10, so the ten durations add up to the full 2 s: the first lasts
        // 2/55 s and the last 20/55 s.
        EXPECT_NEAR(s[i].duration, 2.f * (i + 1) / 55.f, 1e-6f);
        // The last segment is left out, as it leads back to offset 0. The others reach 10, 9 and
        // so on down to 2, with either sign.
        if (i + 1 < s.size()) {
            EXPECT_NEAR(std::abs(s[i].offset), 10.f - i, 1e-5f);
        }
    }
    EXPECT_NEAR(total, 2, 1e-5f);
    EXPECT_EQ(s.back().offset, 0);
    // Linear between segment ends: exactly the first offset at the first boundary.
    EXPECT_NEAR(faded.OffsetAt(s[0].duration), s[0].offset, 1e-4f);
    // The path starts at offset 0, so half of the first segment gives half of its offset.
    EXPECT_NEAR(faded.OffsetAt(s[0].duration / 2), s[0].offset / 2, 1e-4f);

    // Without fade-out, 1 s at vibrato 5 makes five equal segments of 0.2 s, and all but the last
    // reach the full strength of 4.
    ShakePath steady(1, 4, 5, 90, false);
    for (std::size_t i = 0; i < steady.segments().size(); ++i) {
        EXPECT_NEAR(steady.segments()[i].duration, 0.2f, 1e-6f);
        if (i + 1 < steady.segments().size()) {
            EXPECT_EQ(std::abs(steady.segments()[i].offset), 4);
        }
    }
}

TEST_F(TweenTest, ShakeEndsExactlyAtTheStartingRotation) {
    object->transform.localRotation = 30;
    // InOutBack leaves the range 0 to 1 near both ends; the rotation must still stay within the
    // strength of 10 around 30.
    DOShakeRotation(object->transform, 2, 10, 5, 50, true).SetEase(Ease::InOutBack).OnComplete([&] {
        log.push_back("shaken");
    });
    float widest = 0;
    // 100 frames cover exactly the 2 s of the shake.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        widest = std::max(widest, std::abs(object->transform.localRotation - 30));
        EXPECT_LE(std::abs(object->transform.localRotation - 30), 10.0001f);
    }
    // The upper limit would also hold for an object that never moved, so this checks that it did.
    EXPECT_GT(widest, 1);
    // Exact equality: no remainder of the shake may stay in the rotation.
    EXPECT_EQ(object->transform.localRotation, 30);
    EXPECT_EQ(log, std::vector<std::string>{"shaken"});
}

TEST_F(TweenTest, ShakeWithoutRandomnessDoesNotMove) {
    object->transform.localRotation = -12.5f;
    // The fifth argument is the randomness; at 0 the offsets vanish, yet the tween still runs its
    // time and completes.
    DOShakeRotation(object->transform, 1, 10, 10, 0, true).OnComplete([&] {
        log.push_back("done");
    });
    // 60 frames go 0.2 s past the end, so the completion and the frames after it are checked as
    // well.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_EQ(object->transform.localRotation, -12.5f) << "frame " << i + 1;
    }
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}
}  // namespace
