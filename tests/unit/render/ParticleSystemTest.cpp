/*
 * Drives a particle system through the engine's fixed frames of 0.02 s and checks which particles
 * exist and how they move, age and fade. The fixture builds one bare emitter with a steady speed
 * and no spread, and each test sets a few fields before its first frame. Counts follow one timing
 * rule: the frame that starts a cycle spends no time, so n seconds have passed after n / 0.02 + 1
 * frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"

namespace {
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Random::InitState(3);
        object = GameObject::Create("Sparkles");
        object->transform.localPosition = Vector3(2, 3, 0);
        // The fields below still count although the component already exists, because bursts and
        // rates are read when a frame runs.
        ps = object->AddComponent<ParticleSystem>();  // plays on awake
        // With no steady emission, only a test's own burst or rate makes particles.
        ps->emissionRate = 0;
        ps->startSpeedMin = ps->startSpeedMax = 1;
        ps->coneAngle = 0;
    }
    void TearDown() override { Engine::ResetForTests(); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Frame(0.02);
    }
    int Count() const { return static_cast<int>(ps->particles().size()); }

    GameObject* object = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenAOneShotSystemStops) {
    ps->burstCount = 5;
    ps->startLifetime = 0.1f;
    ps->loop = false;
    ps->duration = 0.5f;
    Frames(1);
    EXPECT_EQ(Count(), 5);
    for (const Particle& p : ps->particles()) {
        EXPECT_EQ(p.position, Vector2(2, 3));
        EXPECT_EQ(p.age, 0);
    }
    Frames(4);  // ages 0.02 .. 0.08
    EXPECT_EQ(Count(), 5);
    Frames(1);  // age 0.1: gone
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(ps->isPlaying());  // the cycle still runs (no second burst: not looping)
    // 1 + 4 + 1 + 19 makes 25 frames, or 24 steps and 0.48 s, just short of the 0.5 s duration;
    // the next frame reaches it.
    Frames(19);
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(Count(), 0);
}

TEST_F(ParticleSystemTest, LoopRepeatsTheBurstAndRateAddsUp) {
    ps->burstCount = 3;
    ps->duration = 0.5f;
    // Longer than the whole test, so the count only grows and shows each emission.
    ps->startLifetime = 10;
    Frames(1);
    EXPECT_EQ(Count(), 3);
    Frames(24);
    EXPECT_EQ(Count(), 3);
    Frames(1);  // 0.5 s after the first burst
    EXPECT_EQ(Count(), 6);

    ps->Clear();
    ps->burstCount = 0;
    ps->emissionRate = 10;
    ps->Play();
    Frames(1);
    EXPECT_EQ(Count(), 0);
    // 50 frames x 0.02 s x 10 per second gives 10 particles.
    Frames(50);
    EXPECT_EQ(Count(), 10);
}

TEST_F(ParticleSystemTest, MotionSizeAndColourOverLife) {
    ps->burstCount = 1;
    ps->startLifetime = 1;
    ps->gravity = 10;
    ps->startSize = 0.4f;
    ps->sizeOverLifeEnd = 0.5f;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->loop = false;
    ps->duration = 5;
    // The first frame emits and the second moves. Velocity changes before position: 1 - 10 x 0.02
    // = 0.8, then y = 3 + 0.8 x 0.02 = 3.016.
    Frames(2);
    ASSERT_EQ(Count(), 1);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.position.x, 2, 1e-5f);
    EXPECT_NEAR(p.position.y, 3 + (1 - 0.2f) * 0.02f, 1e-5f);  // straight up, gravity pulling
    Frames(24);                                                // age 0.5
    const Particle& half = ps->particles().front();
    // The end size is a factor of the start size: 0.4 shrinks towards 0.2, so it is 0.3 halfway.
    EXPECT_NEAR(half.size, 0.3f, 1e-4f);
    EXPECT_NEAR(half.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(half.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(half.color.a, 0.5f, 1e-4f);
    EXPECT_LT(half.velocity.y, 0);
}

TEST_F(ParticleSystemTest, StopClearCapAndInactiveObject) {
    ps->burstCount = 10;
    ps->maxParticles = 4;
    ps->startLifetime = 1;
    ps->emissionRate = 50;
    Frames(1);
    EXPECT_EQ(Count(), 4);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // Raising the cap leaves Stop as the only reason that no particle is added.
    ps->maxParticles = 100;
    Frames(10);
    EXPECT_EQ(Count(), 4);  // nothing new, the old ones play out
    float age = ps->particles().front().age;
    object->SetActive(false);
    Frames(10);
    EXPECT_EQ(ps->particles().front().age, age);
    ps->Clear();
    EXPECT_EQ(Count(), 0);
    object->SetActive(true);  // plays on awake again
    Frames(1);
    // The full burst of 10 returns, and the rate of 50 adds nothing yet because the first frame
    // spends no time.
    EXPECT_EQ(Count(), 10);
}

TEST_F(ParticleSystemTest, AuthoredFieldsLoad) {
    Template tpl{"Effects/Stars", nlohmann::json::parse(R"({"name": "Stars", "components": [
        {"type": "ParticleSystem", "playOnAwake": false, "burstCount": 12, "texture": "Sprites/Star",
         "startColor": "#FFCC00", "sortingOrder": 9, "coneAngle": 180}]})")};
    GameObject* stars = Instantiate(tpl);
    auto* loaded = stars->GetComponent<ParticleSystem>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->texture, "Sprites/Star");
    EXPECT_EQ(loaded->sortingOrder, 9);
    // CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(loaded->startColor.g, 0.8f, 1e-3f);
    Frames(3);
    EXPECT_TRUE(loaded->particles().empty());
    loaded->Play();
    Frames(1);
    EXPECT_EQ(loaded->particles().size(), 12u);
}
}  // namespace
