// The reward effects and the small widgets over real frames: the count-up's steps, the coin's
// legs, the shine band's sweep and rest, the frame-rate readout.
#include "effects/EffectCoin.h"
#include "effects/EffectUpScore.h"
#include "effects/Shining.h"
#include "effects/ShowFps.h"
#include "unit/game/GameFlowTest.h"

namespace {

class EffectsTest : public GameFlowTest {
protected:
    // A score text of font size 40 in white with the count-up beside it, started.
    EffectUpScore* ScoreText(int timeEffect = 10, int addSizeFont = 5) {
        GameObject* object = GameObject::Create("Score");
        // Kept inactive while the fields are filled in, so the effect starts with the final font
        // size and settings already in place.
        object->SetActive(false);
        // Each call repoints the fixture's text, so Steps reads the most recently made score.
        text = object->AddComponent<Text>();
        text->fontSize = 40;
        auto* effect = object->AddComponent<EffectUpScore>();
        effect->timeEffect = timeEffect;
        effect->addSizeFont = addSizeFont;
        object->SetActive(true);
        Frames(1);
        return effect;
    }
    // The text after each of `steps` fixed steps.
    std::vector<std::string> Steps(int steps) {
        std::vector<std::string> shown;
        for (int i = 0; i < steps; ++i) {
            Frames(1);
            shown.push_back(text->text);
        }
        return shown;
    }
    Text* text = nullptr;
};

TEST_F(EffectsTest, CountUpToOneHundred) {
    EffectUpScore* effect = ScoreText();
    effect->StartEffect(100);
    std::vector<std::string> shown;
    std::vector<int> sizes;
    Color peak;
    // With ten steps, each adds 100 / 10 = 10. Step 11 still adds one and shows 110, and step 12
    // writes the exact target, so the last two entries test that the value stays put.
    for (int i = 1; i <= 13; ++i) {
        Frames(1);
        shown.push_back(text->text);
        sizes.push_back(text->fontSize);
        // The fifth step is half of ten, where the swell ends and the colour is furthest from
        // white.
        if (i == 5) peak = text->color;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90",
                                               "100", "110", "100", "100"}));
    // The swell adds 5 / 5 = 1 in each of the first five steps. Step 6 is the turn and holds 45,
    // then five steps take the size back to 40.
    EXPECT_EQ(sizes, (std::vector<int>{41, 42, 43, 44, 45, 45, 44, 43, 42, 41, 40, 40, 40}));
    EXPECT_NEAR(peak.r, 1, 1e-4);
    EXPECT_NEAR(peak.g, 235.f / 255.f, 1e-4);
    EXPECT_NEAR(peak.b, 4.f / 255.f, 1e-4);
    EXPECT_FALSE(effect->isRunning());
    EXPECT_EQ(text->color, Color::white());
}

TEST_F(EffectsTest, CountUpVariants) {
    {
        SCOPED_TRACE("from 40 to 50");
        EffectUpScore* effect = ScoreText();
        // The step comes from the difference, not the target: (50 - 40) / 10 = 1. The overshoot is
        // therefore one step, 51, before the exact end value.
        effect->StartEffect(50, 40);
        EXPECT_EQ(Steps(12), (std::vector<std::string>{"41", "42", "43", "44", "45", "46", "47",
                                                       "48", "49", "50", "51", "50"}));
    }
    {
        SCOPED_TRACE("halves go to the even neighbour");
        EffectUpScore* effect = ScoreText(4);
        effect->StartEffect(10);  // 2.5, 5, 7.5 (the turn), 10, 12.5, then the end
        // Rounding halves away from zero would give 3 and 13 in place of 2 and 12.
        EXPECT_EQ(Steps(7), (std::vector<std::string>{"2", "5", "8", "10", "12", "10", "10"}));
    }
    {
        SCOPED_TRACE("one step: no swell, a turn and the end");
        EffectUpScore* effect = ScoreText(1);
        effect->StartEffect(100);
        EXPECT_EQ(Steps(2), (std::vector<std::string>{"100", "100"}));
        EXPECT_FALSE(effect->isRunning());
        EXPECT_EQ(text->fontSize, 40);
        EXPECT_EQ(text->color, Color::white());
    }
    {
        SCOPED_TRACE("a size step below a half leaves the size alone");
        // The size step is 2 / 5 = 0.4, which rounds to nothing each time. Were the fraction
        // carried over, the size would reach 42.
        EffectUpScore* effect = ScoreText(10, 2);
        effect->StartEffect(100);
        for (int i = 0; i < 12; ++i) {
            Frames(1);
            EXPECT_EQ(text->fontSize, 40);
        }
    }
    {
        SCOPED_TRACE("a new start restarts a running count");
        EffectUpScore* effect = ScoreText();
        effect->StartEffect(100);
        // Three steps leave the size at 43. The restart must still end at 40, so it cannot take
        // the swollen size as its resting size.
        Steps(3);
        effect->StartEffect(20, 10);
        EXPECT_EQ(Steps(12).back(), "20");
        EXPECT_EQ(text->fontSize, 40);
    }
}

TEST_F(EffectsTest, CoinFliesOneOrTwoLegsAndSwitchesOff) {
    GameObject* coin = GameObject::Create("Coin");
    auto* effect = coin->AddComponent<EffectCoin>();
    // Switched off first to show that SetUp turns the coin on by itself.
    coin->SetActive(false);
    effect->SetUp(Vector3{4, 2, 0});
    EXPECT_TRUE(coin->activeSelf());
    Frames(24);  // 0.48 s
    EXPECT_TRUE(coin->activeSelf());
    // The single leg ends somewhere between 0.48 s and 0.52 s; the two frames leave room for
    // rounding.
    Frames(2);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform.position(), (Vector3{4, 2, 0}));

    // Reuses the coin that just switched itself off, so a finished flight must not block the next
    // one.
    effect->SetUp(Vector3{0, 5, 0}, Vector3{-3, 0, 0});
    Frames(30);  // 0.6 s: the first leg is over; the second begins on the next frame
    EXPECT_EQ(coin->transform.position(), (Vector3{0, 5, 0}));
    EXPECT_TRUE(coin->activeSelf());
    Frames(19);
    EXPECT_TRUE(coin->activeSelf());
    Frames(1);  // 0.4 s after the first leg ended
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform.position(), (Vector3{-3, 0, 0}));
}

TEST_F(EffectsTest, ShineSweepsRestsAndGivesThePictureBack) {
    auto texture = std::make_shared<Texture2D>(100, 20);
    // A uniform grey, so any pixel brighter than 100 can only come from the shine band.
    texture->SetPixels32(std::vector<Color32>(100 * 20, Color32{100, 100, 100, 255}));
    Sprite picture = Sprite::Create(texture);
    GameObject* object = GameObject::Create("Shiny");
    // The picture has to be on the renderer before the effect starts, because the effect works
    // from it.
    object->SetActive(false);
    object->AddComponent<SpriteRenderer>()->sprite = picture;
    auto* shining = object->AddComponent<Shining>();
    object->SetActive(true);
    SpriteRenderer* renderer = object->GetComponent<SpriteRenderer>();
    ASSERT_NE(shining->spriteMaterial(), nullptr);
    EXPECT_EQ(shining->imageMaterial(), nullptr);  // no image widget: no loop for it
    // While the effect runs, the renderer shows a different sprite, not the original picture.
    EXPECT_FALSE(renderer->sprite == picture);
    EXPECT_FLOAT_EQ(shining->spriteMaterial()->GetFloat("_Width"), 0.2f);

    auto brightest = [&] {
        int best = 0;
        // Fetched from the renderer on every call, so the lambda follows whichever sprite is shown
        // at that moment.
        const Texture2D& shown = *renderer->sprite.texture();
        for (int x = 0; x < 100; ++x) best = std::max<int>(best, shown.GetPixel(x, 10).r);
        return best;
    };
    // 25 frames are 0.5 s of a sweep lasting about one second. The 0.03 margin allows for one
    // frame, which is 0.02 of the sweep.
    Frames(25);  // half a sweep
    EXPECT_NEAR(shining->spriteMaterial()->GetFloat("_TimeController"), 0.5f, 0.03f);
    EXPECT_GT(brightest(), 150);
    // The left edge keeps its plain grey, so the band is local and does not lighten the whole
    // picture.
    EXPECT_EQ(renderer->sprite.texture()->GetPixel(0, 10).r, 100);
    Frames(30);  // the band has left the picture; the rest has begun
    EXPECT_FLOAT_EQ(shining->spriteMaterial()->GetFloat("_TimeController"), 1.f);
    EXPECT_EQ(brightest(), 100);
    Frames(40);  // still resting at 1.9 s
    EXPECT_FLOAT_EQ(shining->spriteMaterial()->GetFloat("_TimeController"), 1.f);
    // The total is now 110 frames, or 2.2 s. A low controller value shows that it began again from
    // the start.
    Frames(15);  // the next sweep
    EXPECT_LT(shining->spriteMaterial()->GetFloat("_TimeController"), 0.5f);

    object->SetActive(false);
    // Disabling must restore the original sprite, or the object would keep a frozen frame of the
    // effect.
    EXPECT_TRUE(renderer->sprite == picture);
}

TEST_F(EffectsTest, FrameRateReadoutShowsOnlyWhenAsked) {
    GameObject* object = GameObject::Create("Fps");
    object->SetActive(false);
    Text* readout = object->AddComponent<Text>();
    object->AddComponent<ShowFps>()->textFPS = readout;
    object->SetActive(true);
    Frames(24);
    EXPECT_EQ(readout->text, "");
    // The text is measured and written even while hidden, so only this flag decides whether it can
    // be seen.
    EXPECT_FALSE(readout->enabled());
    Frames(2);
    // Frames of 0.02 s give 1 / 0.02 = 50. The first reading appears between 0.48 s and 0.52 s.
    EXPECT_EQ(readout->text, "FPS: 50");
    object->GetComponent<ShowFps>()->Toggle();
    EXPECT_TRUE(readout->enabled());
    // The choice is stored as well as applied, so it can be read back later.
    EXPECT_EQ(PreferenceStore::GetInt("ShowFps", 0), 1);
}

}  // namespace
