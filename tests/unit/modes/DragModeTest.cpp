// The Drag item: pick-up radius, the grip kept while following, the snap onto the target while
// still held, the drop, and the attention shakes.
#include <cmath>

#include "modes/ItemDrag.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "unit/modes/ModeLevelTest.h"

namespace {

class DragModeTest : public ModeLevelTest {
protected:
    ItemDrag& Item() {
        return *GameObject::FindIncludingInactive("Item")->GetComponent<ItemDrag>();
    }
    Vector2 ItemAt() { return Item().transform().position(); }
    int FinishEvents() const { return CountEvent("level_status"); }
    // The largest tilt of the item over the next `seconds`.
    float MaxTilt(double seconds) {
        float tilt = 0;
        double from = Time::time;
        while (Time::time < from + seconds - 1e-6) {
            Frames(1);
            tilt = std::max(tilt, std::fabs(Item().transform().localRotation));
        }
        return tilt;
    }
};

TEST_F(DragModeTest, APressWithinOnePointFiveUnitsPicksTheItemUp) {
    Open(DragLevel({0, 0}, {0, -5}));
    struct Case {
        Vector2 press;
        bool picks;
        const char* line;
    };
    for (Case c :
         {Case{{1.5f, 0}, true, "distance : 1.5"}, Case{{0, 1.51f}, false, "distance : 1.51"},
          Case{{-0.5f, -0.5f}, true, nullptr}, Case{{3, 3}, false, nullptr}}) {
        Press(c.press);
        EXPECT_EQ(Item().move, c.picks) << c.press.x << ", " << c.press.y;
        if (c.line) {
            EXPECT_TRUE(Debug::HasLine(c.line)) << c.line;
        }
        Release();
        EXPECT_FALSE(Item().move);
        EXPECT_NEAR2(ItemAt(), Vector2(0, 0));  // nothing moved: no frame was held
    }
}

TEST_F(DragModeTest, TheItemFollowsWithTheGripKeptAndStaysInBounds) {
    Open(DragLevel({0, 0}, {0, -5}));
    Press({1, 0});  // grip: the item lies 1 to the left of the finger
    Move({2, 1});
    EXPECT_NEAR2(Item()._cameraPos, Vector2(1, 1));
    EXPECT_NEAR2(ItemAt(), Vector2(0.25f, 0.25f));
    Move({2, 1});
    EXPECT_NEAR2(ItemAt(), Vector2(0.4375f, 0.4375f));
    for (int i = 0; i < 80; ++i) Move({40, 40});
    EXPECT_NEAR2(Item()._cameraPos, Vector2(6, 9.6f));
    EXPECT_NEAR2(ItemAt(), Vector2(6, 9.6f));
    Release();
    Frames(10);
    EXPECT_NEAR2(ItemAt(), Vector2(6, 9.6f));  // dropped: it stays, it never goes home
    Press({5.5f, 9});                          // picked up again where it lies
    EXPECT_TRUE(Item().move);
    EXPECT_NEAR2(Item()._objLastPost, Vector2(6, 9.6f));
}

TEST_F(DragModeTest, CloseToTheTargetTheItemLeavesTheHandAndGlidesOntoIt) {
    LevelManager* level = Open(DragLevel({0, 0}, {3, 0}));
    Press({0, 0});
    int frames = 0;
    while (Item().move && frames++ < 60) Move({3.2f, 0});
    ASSERT_FALSE(Item().move);
    EXPECT_LE(Vector2::Distance(ItemAt(), {3, 0}), 1.5f);
    EXPECT_GT(Vector2::Distance(ItemAt(), {3, 0}), 1.0f);  // it let go at once, not on arrival
    double snapped = Time::time;
    Press({ItemAt().x, 0});  // a second grab during the glide wins nothing twice
    Release();
    RunUntil(snapped, 0.22);
    EXPECT_EQ(Gameplay().gameState, GameState::Playing);
    RunUntil(snapped, 0.28);
    EXPECT_NEAR2(ItemAt(), Vector2(3, 0));
    EXPECT_EQ(Gameplay().gameState, GameState::Success);
    EXPECT_FALSE(level->itemDrag->activeSelf());  // hideItem
    RunUntil(snapped, 1.5);
    EXPECT_EQ(Gameplay().gameState, GameState::Win);
    EXPECT_EQ(FinishEvents(), 2);  // one start, one finish
}

TEST_F(DragModeTest, APickUpNearTheTargetSnapsOnThePressFrame) {
    Open(DragLevel({0, 0}, {1.4f, 0}));
    Press({0.2f, 0});
    EXPECT_FALSE(Item().move);
    Frames(14);
    EXPECT_NEAR2(ItemAt(), Vector2(1.4f, 0));
    EXPECT_EQ(Gameplay().gameState, GameState::Success);
}

TEST_F(DragModeTest, ShakesOnReleaseAndEverySixSecondsWhileResting) {
    Open(DragLevel({0, 0}, {0, -5}));
    double start = Time::time;
    EXPECT_LT(MaxTilt(2.9), 0.01f);
    EXPECT_GT(MaxTilt(0.6), 1.f);  // the first at 3 s
    RunUntil(start, 5.2);
    EXPECT_LT(MaxTilt(3.7), 0.01f);  // resting again at 5 s, nothing until 9 s
    EXPECT_GT(MaxTilt(0.6), 1.f);
    RunUntil(start, 11.2);
    Press({0, 0});  // held through the 15 s shake: none
    Move({0, 0});
    RunUntil(start, 16);
    EXPECT_LT(std::fabs(Item().transform().localRotation), 0.01f);
    Release();  // the release shakes it
    EXPECT_GT(MaxTilt(0.6), 1.f);
    RunUntil(start, 18.5);
    EXPECT_LT(std::fabs(Item().transform().localRotation), 0.01f);
}

TEST_F(DragModeTest, ADropAwayFromTheTargetSoundsWrongATapOnTheItemDoesNot) {
    Open(DragLevel({0, 0}, {0, -5}));
    RecordingAudioDevice* audio = AudioDevice::Recording();
    ASSERT_NE(audio, nullptr);
    audio->ClearJournal();
    auto wrongs = [&] { return audio->PlaysOf("Sounds/Wrong").size(); };
    Press({0.2f, 0});  // picked up and let go where it lay: a tap, no try
    Move({0.2f, 0});
    Release();
    EXPECT_EQ(wrongs(), 0u);
    Press({0, 0});
    for (int i = 0; i < 30; ++i) Move({3, 2});
    Release();
    EXPECT_EQ(wrongs(), 1u);
    Press({6, 6});  // a press that misses the item carries nothing
    Move({0, -5});
    Release();
    EXPECT_EQ(wrongs(), 1u);
}

TEST_F(DragModeTest, NoInputOutsideDragLevelsOrAfterTheWin) {
    Open(DragLevel({0, 0}, {0, -5}));
    Gameplay().gameState = GameState::Win;
    Press({0, 0});
    EXPECT_FALSE(Item().move);
    Gameplay().gameState = GameState::Playing;
    Gameplay().gameMode = GameMode::Search;
    Release();
    Press({0, 0});
    EXPECT_FALSE(Item().move);
}

TEST_F(DragModeTest, TheFirstDragLevelDemonstratesTheMoveAndCountsAsAHint) {
    Open(DragLevel({-2, -2}, {2, 2}), true);
    GameObject* hand = Gameplay().modeDrag_Tut.Get();
    ASSERT_TRUE(hand->activeSelf());
    EXPECT_TRUE(Gameplay().useHint);
    EXPECT_EQ(PreferenceStore::GetInt("FIRSTTUT_Drag", 0), 1);
    Frames(130);  // 2.5 s along the way and hidden
    EXPECT_NEAR2(Vector2(hand->transform.position()), Vector2(2.55f, 1.55f));
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
