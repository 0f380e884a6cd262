// The Search and X-ray glasses: following the finger, finding items, their flight to the slots,
// the x-ray success and the blinking hints.
#include "modes/ItemSearch.h"
#include "modes/MoveGlass.h"
#include "platform/render/ui/RectTransform.h"
#include "unit/core/EngineTest.h"
#include "unit/modes/ModeLevelTest.h"

namespace {

// Plays Search and X-ray levels with their glasses, checking movement, finds, hints and the timing
// of success. Tests of movement drive the glass through the pointer, while tests of finds place it
// with GlassTo and let one frame of physics report the contact. Timed checks note a start time and
// use RunUntil to look just before and just after the expected moment. A frame lasts 0.02 s, which
// is why some start times are set back by that much after GlassTo.
class GlassModesTest : public ModeLevelTest {
protected:
    GameObject& SearchGlass() { return *Gameplay().modeSearch_Glass; }
    // Puts the glass straight over a point; the find comes with the next physics step.
    void GlassTo(GameObject& glass, Vector2 at) {
        // Setting the position directly skips the glide, so the moment of a find doesn't depend on
        // how fast the glass follows.
        glass.transform.SetPosition(Vector3(at));
        Frames(1);
    }
    // Item names count from 1, while listDestination counts from 0.
    GameObject* Item(int i) { return GameObject::Find("Item" + std::to_string(i)); }
};

TEST_F(GlassModesTest, TheGlassGlidesAQuarterOfTheWayTowardsAPointUpLeftOfTheFinger) {
    Open(SearchLevel({{-3, 3}}, 1));
    GameObject& glass = SearchGlass();
    auto* move = glass.GetComponent<MoveGlass>();
    Vector2 rest = Gameplay().glassRest;
    EXPECT_NEAR2(glass.transform.position(), rest);
    Press({0, 0});
    EXPECT_NEAR2(glass.transform.position(), rest);  // no move on the press frame
    Frames(1);
    EXPECT_NEAR2(move->_cameraPos, Vector2(-1.1f, 1.1f));
    // Each frame covers a quarter of what is left, not of the whole way: after two frames the
    // glass has gone 1 - 0.75 * 0.75 = 0.4375 of the distance.
    Vector2 expected = rest + (Vector2(-1.1f, 1.1f) - rest) * 0.25f;
    EXPECT_NEAR2(glass.transform.position(), expected);
    Frames(1);
    expected = expected + (Vector2(-1.1f, 1.1f) - expected) * 0.25f;
    EXPECT_NEAR2(glass.transform.position(), expected);
    Release();
    Vector2 left = glass.transform.position();
    Frames(5);
    EXPECT_NEAR2(glass.transform.position(), left);  // it stays where it was left
}

TEST_F(GlassModesTest, TheTargetStaysInsideThePlayArea) {
    Open(SearchLevel({{-3, 3}}, 1));
    auto* move = SearchGlass().GetComponent<MoveGlass>();
    struct Case {
        Vector2 finger, target;
    };
    // The target is the finger moved by (-1.1, 1.1) and then clamped to x from -6 to 6 and y from
    // -5.5 to 9.6. A finger at (40, 0) gives (38.9, 1.1), cut to (6, 1.1); the last case lands
    // just inside at (3.8, -5.3) and isn't cut.
    for (Case c :
         {Case{{40, 0}, {6, 1.1f}}, Case{{-40, 0}, {-6, 1.1f}}, Case{{0, 40}, {-1.1f, 9.6f}},
          Case{{0, -40}, {-1.1f, -5.5f}}, Case{{4.9f, -6.4f}, {3.8f, -5.3f}}}) {
        // Far points lie off the window; the pointer reports them all the same.
        InputFeed::PointerDown(ScreenAt({0, 0}));
        Frames(1);
        // After 60 frames only 0.75 to the power 60 of the distance remains, so the glass can be
        // compared with the target itself.
        for (int i = 0; i < 60; ++i) Move(c.finger);
        EXPECT_NEAR2(move->_cameraPos, c.target);
        EXPECT_NEAR2(SearchGlass().transform.position(), c.target);
        Release();
    }
}

TEST_F(GlassModesTest, APressThatBeginsOnTheHintButtonLeavesTheGlassForTheWholePress) {
    Open(SearchLevel({{-3, 3}}, 1));
    GameObject* button = GameObject::Find("HintButton");
    ASSERT_NE(button, nullptr);
    Vector2 onButton = *button->GetComponent<RectTransform>()->ScreenCenter();
    // Set by hand so that the test can tell which press clears it.
    Gameplay().isShowHint = true;
    InputFeed::PointerDown(onButton);
    Frames(1);
    EXPECT_TRUE(SearchGlass().GetComponent<MoveGlass>()->clickUI);
    // The finger has now left the button for the play area, but where the press began decides for
    // as long as it is held.
    for (int i = 0; i < 20; ++i) Move({0, 0});
    EXPECT_NEAR2(SearchGlass().transform.position(), Gameplay().glassRest);
    EXPECT_TRUE(Gameplay().isShowHint);  // only a press on the play area dismisses a hint
    Release();
    Press({0, 0});
    Move({0, 0});
    EXPECT_FALSE(SearchGlass().GetComponent<MoveGlass>()->clickUI);
    EXPECT_FALSE(Gameplay().isShowHint);
    EXPECT_LT(SearchGlass().transform.position().x, Gameplay().glassRest.x);
}

TEST_F(GlassModesTest, AGlassPressDismissesTheGlassTutorials) {
    PreferenceStore::SetInt("CurrentLevel", 7);
    Open(SearchLevel({{-3, 3}}, 1), true);
    SetupLevel(7);  // the shipped level 7: its tutorial and free hint
    Frames(10);
    // Both must be showing first, or the checks after the press would pass without it having
    // dismissed anything.
    ASSERT_TRUE(Gameplay().tutorial_lv7->activeSelf());
    ASSERT_TRUE(Gameplay().isShowHint);
    Press({0, -1});
    EXPECT_FALSE(Gameplay().tutorial_lv7->activeSelf());
    EXPECT_FALSE(Gameplay().isShowHint);
}

TEST_F(GlassModesTest, ItemsTakeTheSlotsInTheOrderFoundAndTheFirstArrivalAfterTheLastWins) {
    LevelManager* level = Open(SearchLevel({{-3, 3}, {0, 3}, {3, 3}}, 4));
    ASSERT_EQ(level->listDestination.size(), 3u);
    // Three items need three slots: the fourth is hidden and the rest stand 2 apart around the
    // centre, at -2, 0 and 2.
    EXPECT_FALSE(GameObject::FindIncludingInactive("Slot4")->activeSelf());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(level->listDestination[i]->transform.localPosition,
                  (Vector3{-2.f + 2 * i, 0, 0}));
    double firstFind = Time::time;
    GlassTo(SearchGlass(), {3, 3});  // item 3 first
    GlassTo(SearchGlass(), {-3, 3});
    // An item is marked when it is found, long before it reaches its slot.
    EXPECT_TRUE(Item(1)->GetComponent<ItemSearch>()->done);
    EXPECT_FALSE(Item(2)->GetComponent<ItemSearch>()->done);
    GlassTo(SearchGlass(), {-3, 3});  // again over a found item: counts nothing
    GlassTo(SearchGlass(), {0, 3});
    EXPECT_EQ(level->countItem, 3);
    RunUntil(firstFind, 0.3);
    EXPECT_NEAR(Item(3)->transform.localScale.x, 1.3f, 0.02f);
    // A flight ends about 1.3 s after its find. The level succeeds on the first arrival with all
    // items counted, even though the other two are still on their way.
    RunUntil(firstFind, 1.26);
    EXPECT_EQ(Gameplay().gameState, GameState::Playing);
    RunUntil(firstFind, 1.36);  // item 3 arrives, all three are counted
    EXPECT_EQ(Gameplay().gameState, GameState::Success);
    // Items 1 and 2 were found a few frames after item 3 and need this time to land.
    Frames(10);
    // Slots go by order of finding, 3 then 1 then 2, and not by item number.
    EXPECT_NEAR2(At(level->listDestination[0]), Vector2(Item(3)->transform.position()));
    EXPECT_NEAR2(At(level->listDestination[1]), Vector2(Item(1)->transform.position()));
    EXPECT_NEAR2(At(level->listDestination[2]), Vector2(Item(2)->transform.position()));
    EXPECT_NEAR(Item(2)->transform.localScale.x, 1.f, 1e-3f);
}

TEST_F(GlassModesTest, OneItemWinsOnePointThreeSecondsAfterItsFind) {
    Open(SearchLevel({{-2, 2}}, 1));
    GlassTo(SearchGlass(), {-2, 2});
    double found = Time::time - 0.02;  // the find came in this frame's physics step
    RunUntil(found, 1.26);
    EXPECT_EQ(Gameplay().gameState, GameState::Playing);
    RunUntil(found, 1.34);
    EXPECT_EQ(Gameplay().gameState, GameState::Success);
    // A single slot stands at the centre of the row.
    EXPECT_NEAR2(Vector2(Item(1)->transform.position()), Gameplay().slotRow);
}

TEST_F(GlassModesTest, TheGlassesStopFollowingTheFingerOnceTheLevelIsSolved) {
    for (bool xray : {false, true}) {
        SCOPED_TRACE(xray ? "x-ray" : "search");
        Engine::ResetForTests();
        Open(xray ? XrayLevel({-2, 2}, {-1.5f, 2.5f}) : SearchLevel({{-2, 2}}, 1));
        GameObject& glass = xray ? *Gameplay().modeXray_Glass : SearchGlass();
        GlassTo(glass, {-2, 2});
        // Just past the success, before the win display.
        RunUntil(Time::time - 0.02, xray ? 0.34 : 1.34);
        ASSERT_EQ(Gameplay().gameState, GameState::Success);
        const Vector2 rest = glass.transform.position();
        Press({3, -3});
        // Ten frames of following would cover about 94 percent of the way to the finger, so a
        // glass that still followed would show it clearly.
        for (int i = 0; i < 10; ++i) Move({3, -3});
        EXPECT_NEAR2(glass.transform.position(), rest);
        Release();
    }
}

TEST_F(GlassModesTest, FewerSlotsThanItemsIsOneLineAndTheLevelStaysWinnable) {
    // The capture has to exist before Open, because the line is written while the level is being
    // set up.
    LogCapture log;
    LevelManager* level = Open(SearchLevel({{-3, 3}, {0, 3}, {3, 3}}, 2));
    int lines = 0;
    for (const std::string& line : log.Lines())
        lines += line.find("TestLevel") != std::string::npos &&
                 line.find("3 items but 2 slots") != std::string::npos;
    EXPECT_EQ(lines, 1);
    ASSERT_EQ(level->listDestination.size(), 2u);
    // The row is laid out for the three items, so index 1 falls on -2 + 2 * 1 = 0. A row centred
    // on two slots would put it at 1.
    EXPECT_EQ(level->listDestination[1]->transform.localPosition, (Vector3{0, 0, 0}));
    for (Vector2 at : {Vector2{-3, 3}, Vector2{0, 3}, Vector2{3, 3}}) GlassTo(SearchGlass(), at);
    // 70 frames are 1.4 s, a little longer than a flight.
    Frames(70);
    EXPECT_EQ(Gameplay().gameState, GameState::Success);
}

TEST_F(GlassModesTest, TheXrayGlassTravelsToItsSpotAndThenTheLevelSucceeds) {
    LevelManager* level = Open(XrayLevel({-2, 2}, {-1.5f, 2.5f}));
    GameObject& glass = *Gameplay().modeXray_Glass;
    EXPECT_TRUE(glass.activeSelf());
    EXPECT_FALSE(Gameplay().modeSearch_Glass->activeSelf());
    GlassTo(glass, {-2, 2});
    double found = Time::time - 0.02;
    // The two looks at 0.28 s and 0.32 s enclose a travel time of 0.3 s.
    RunUntil(found, 0.28);
    EXPECT_EQ(Gameplay().gameState, GameState::Playing);
    RunUntil(found, 0.32);
    EXPECT_NEAR2(glass.transform.position(), Vector2(-1.5f, 2.5f));
    EXPECT_EQ(Gameplay().gameState, GameState::Success);
    // The picture changes later than the state does: by now success has taken the place of first.
    RunUntil(found, 0.84);
    EXPECT_TRUE(level->success->activeSelf());
    EXPECT_FALSE(level->first->activeSelf());
}

TEST_F(GlassModesTest, SearchHintBlinksEveryHalfSecondUntilThePlayerPressesAgain) {
    Open(SearchLevel({{-3, 3}, {3, 3}}, 2));
    auto order = [&] { return Item(1)->GetComponent<SpriteRenderer>()->sortingOrder; };
    double granted = Time::time;
    Gameplay().ShowHintSuccess();
    EXPECT_TRUE(Gameplay().isShowHint);
    std::vector<int> seen;
    // Samples lie 0.05 s either side of each half second: the order rises from 3 to 7 at 0.5 s,
    // falls back at 1.0 s and rises again at 1.5 s.
    for (double t : {0.45, 0.55, 0.95, 1.05, 1.45, 1.55}) {
        RunUntil(granted, t);
        seen.push_back(order());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 7, 7, 3, 3, 7}));
    // The press comes while the item is raised, so stopping the blink must also bring the order
    // back to 3.
    Press({0, -1});
    Frames(30);
    EXPECT_EQ(order(), 3);
    EXPECT_EQ(Item(2)->GetComponent<SpriteRenderer>()->sortingOrder, 3);
}

TEST_F(GlassModesTest, XrayHintBlinksTheCoversAndLeavesThemVisible) {
    Open(XrayLevel({-2, 2}, {-2, 2}));
    auto* cover = GameObject::Find("Cover1")->GetComponent<SpriteRenderer>();
    double granted = Time::time;
    Gameplay().ShowHintSuccess();
    RunUntil(granted, 0.55);
    EXPECT_FALSE(cover->enabled());
    RunUntil(granted, 1.05);
    EXPECT_TRUE(cover->enabled());
    RunUntil(granted, 1.55);
    EXPECT_FALSE(cover->enabled());
    // The covers are switched off at this moment, so ending the hint has to switch them on again,
    // the second one as well as the first.
    Press({2, -1});
    Frames(30);
    EXPECT_TRUE(cover->enabled());
    EXPECT_TRUE(GameObject::Find("Cover2")->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(GlassModesTest, TheProbeNamesWhatIsUnderAPress) {
    Open(SearchLevel({{-2, 2}}, 1));
    Item(1)->tag = "Imposter";  // an impostor is not a hidden item: the probe tells them apart
    Press({-2, 2});
    EXPECT_TRUE(Debug::HasLine("Hit Item1"));
    EXPECT_TRUE(Debug::HasLine("Click Imposter"));
    // Cleared so that the last check can't find the line left by the first press.
    Debug::ClearLines();
    Release();
    Press({1, -2});
    EXPECT_FALSE(Debug::HasLine("Hit Item1"));
}

}  // namespace
