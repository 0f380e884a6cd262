// The erase-mode scene's controller on the real scene and levels: where a visit starts, what a
// win records and reports, the brush's gate, a missing level, the free and the paid hint.
#include "effects/UILogin7Day.h"
#include "erase/HintObject.h"
#include "erase/ObjectEraser.h"
#include "erase_mode/GameManagerModeDelete.h"
#include "erase_mode/LevelControl.h"
#include "modes/LevelSolution.h"
#include "platform/anim/Animator.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/render/RenderSystem.h"
#include "unit/core/EngineTest.h"
#include "unit/game/GameFlowTest.h"

namespace {

// Drives the erase-mode scene with real frames, stored preferences and pointer input, then checks
// what the player would see and what is stored. Open seeds the store, loads the scene through the
// base class and returns its controller; PlaySolution wins the level on show by replaying its
// authored stroke. The store and the application service have to be prepared before the scene
// loads, because the first level is chosen from them. Tests that run several cases call
// FreshEngine before each one, so no stored value or recorded event carries over.
class GameManagerModeDeleteTest : public GameFlowTest {
protected:
    // A negative storedLevel leaves the key unwritten, which is how a first visit looks. maxLevel
    // is set once the start-up scene has made the GameManager but before the erase scene loads, so
    // the controller already meets it while choosing its level.
    GameManagerModeDelete* Open(int storedLevel = -1, int maxLevel = 32) {
        RenderSystem::Install();  // the touch area takes the pointer through the UI routing
        if (storedLevel >= 0) PreferenceStore::SetInt("CurrentLevelDelete", storedLevel);
        OpenScene("ModeDelete", [maxLevel](GameManager& g) { g.maxLevel = maxLevel; });
        // Fetched on every open because FreshEngine installs a new ad service; a pointer kept from
        // before it would refer to the old one. The cast relies on that service being the scripted
        // one.
        ads = static_cast<ScriptedAdService*>(&Services::Ads());
        return GameObject::Find(kController)->GetComponent<GameManagerModeDelete>();
    }
    // Plays the level's authored stroke through the pointer, as autoplay does.
    void PlaySolution(GameManagerModeDelete& mode) {
        auto* solution = mode._tempLevel->GetComponent<LevelSolution>();
        ASSERT_NE(solution, nullptr);
        // Only the first stroke is replayed, and at(0) throws if the solution has none. The points
        // are world positions, so each goes through ScreenAt before it reaches the pointer.
        const std::vector<Vector2>& points = solution->strokes.at(0).points;
        InputFeed::PointerDown(ScreenAt(points.front()));
        Frames(1);
        // Every segment is cut into eight moves of one frame each, so the brush is dragged along
        // the line instead of jumping between corners. From x = 0 to x = 2 the pointer advances
        // 0.25 a frame; a stroke of three points takes 16 move frames plus one for the press and
        // one for the release.
        for (std::size_t i = 1; i < points.size(); ++i)
            for (int step = 1; step <= 8; ++step) {
                Vector2 a = points[i - 1], b = points[i];
                float t = static_cast<float>(step) / 8;
                InputFeed::PointerMove(ScreenAt({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}));
                Frames(1);
            }
        InputFeed::PointerUp();
        Frames(1);
    }
    static Text* Label(const char* path) { return GameObject::Find(path)->GetComponent<Text>(); }

    static constexpr const char* kController = "GameManagerModeDelete";
    ScriptedAdService* ads = nullptr;
};

TEST_F(GameManagerModeDeleteTest, FirstVisitPlaysLevelZero) {
    GameManagerModeDelete* mode = Open();
    EXPECT_EQ(mode->_levelCurrent, 0);
    EXPECT_EQ(mode->_levelMax, 0);
    // The fallback of -1 tells a stored 0 from a missing key, so this also proves that opening the
    // scene wrote the level.
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevelDelete", -1), 0);
    EXPECT_EQ(Label("TextLevel")->text, "Level 0");
    EXPECT_EQ(Label("TextQuest")->text, mode->_tempLevel->GetComponent<LevelControl>()->_questEN);
    EXPECT_EQ(mode->_tempLevel->transform.localPosition, (Vector3{0, 0.8f, 0}));
    EXPECT_TRUE(mode->_btHint->activeSelf());
    EXPECT_FALSE(mode->_btNext->activeSelf());
    EXPECT_EQ(mode->gameState, GameState::Playing);
    // The brush answers to this scene: no gameplay controller is made for it.
    EXPECT_EQ(GameObject::FindIncludingInactive("GamePlayManager (Singleton)"), nullptr);
}

TEST_F(GameManagerModeDeleteTest, AStoredLevelAboveTheLastIsLoweredAndStoredBack) {
    GameManagerModeDelete* mode = Open(9, 5);
    EXPECT_EQ(mode->_levelCurrent, 5);
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevelDelete", -1), 5);
    EXPECT_EQ(Label("TextLevel")->text, "Level 5");
}

TEST_F(GameManagerModeDeleteTest, AStoredLevelPastTheLastTemplateOpensTheLastOne) {
    // The main sequence's cap (60) lies past this scene's own last template.
    const int last = GameManagerModeDelete::LastLevel();
    ASSERT_GT(last, 0);
    GameManagerModeDelete* mode = Open(last + 16, 60);
    EXPECT_EQ(mode->_levelCurrent, last);
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevelDelete", -1), last);
    EXPECT_EQ(Label("TextLevel")->text, "Level " + std::to_string(last));
    ASSERT_TRUE(mode->_tempLevel);
    EXPECT_NE(mode->_tempLevel->GetComponent<LevelControl>(), nullptr);
}

TEST_F(GameManagerModeDeleteTest, TheRatePopupWaitsForMilestonesWhileCheckRateIsZero) {
    for (int checkRate : {0, 1}) {
        SCOPED_TRACE(checkRate);
        // Has to come before the preference is set, since it starts again with an empty store.
        FreshEngine();
        PreferenceStore::SetInt("CheckRate", checkRate);
        GameManagerModeDelete* mode = Open(10);
        PlaySolution(*mode);
        ASSERT_EQ(mode->gameState, GameState::Win);
        // A frame is 0.02 s, so 60 frames make 1.2 s.
        Frames(60);  // the next button's second
        EXPECT_TRUE(mode->_btNext->activeSelf());
        EXPECT_EQ(mode->popupRate->activeSelf(), checkRate == 0);
    }
    // Not a milestone: no popup.
    FreshEngine();
    GameManagerModeDelete* mode = Open(3);
    PlaySolution(*mode);
    Frames(60);
    EXPECT_FALSE(mode->popupRate->activeSelf());
}

TEST_F(GameManagerModeDeleteTest, TheMenuButtonStartsTheMainMusicAgain) {
    GameManagerModeDelete* mode = Open();
    AudioSource* music = GameManager::Instance()->audioBG.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isPlaying()) << "this scene pauses the main music";
    // Cleared after the scene has opened, so the single play counted below can only come from the
    // menu click.
    AudioDevice::Recording()->ClearJournal();
    mode->ClickButtonMenu();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(AudioDevice::Recording()->PlaysOf(music->clip.path()).size(), 1u);
    Frames(2);
    EXPECT_NE(GameObject::Find("MenuManager"), nullptr);
}

TEST_F(GameManagerModeDeleteTest, WinRecordsTheHighestLevelAndReportsEarlyDays) {
    struct Case {
        int level, storedMax, countLogin;
        int maxAfter;
        const char* event;  // nullptr: no WinLevel_Day event
    };
    // Winning level 3 makes 4 the reached level: a stored 0 or 3 rises to 4, while a stored 8
    // stays. The event needs both a raised maximum and an early day, so the third case fails on
    // the day and the fourth on the maximum.
    for (Case c : {Case{3, 0, 2, 4, "WinLevel_Day2_3"}, Case{3, 3, 3, 4, "WinLevel_Day3_3"},
                   Case{3, 3, 4, 4, nullptr},     // from day 4 on, no event
                   Case{3, 8, 1, 8, nullptr}}) {  // won before: nothing rewritten
        SCOPED_TRACE("level " + std::to_string(c.level) + " stored max " +
                     std::to_string(c.storedMax) + " day " + std::to_string(c.countLogin));
        FreshEngine();
        if (c.storedMax > 0) PreferenceStore::SetInt("MaxLevel_mode_delete", c.storedMax);
        // Placed after FreshEngine, whose device supplies today's date, and before Open, so the
        // login widget finds the day already counted and keeps the number.
        StoreCountedDay(c.countLogin);
        GameManagerModeDelete* mode = Open(c.level);
        analytics->records.clear();
        Debug::ClearLines();
        PlaySolution(*mode);
        EXPECT_TRUE(mode->_isWin);
        EXPECT_EQ(mode->gameState, GameState::Win);
        EXPECT_EQ(mode->_levelCurrent, c.level + 1);
        EXPECT_EQ(PreferenceStore::GetInt("MaxLevel_mode_delete", 0), c.maxAfter);
        EXPECT_EQ(Debug::HasLine("MaxLevel_Delete :" + std::to_string(c.maxAfter)),
                  c.maxAfter != c.storedMax);
        int winEvents = 0;
        // rfind with position 0 can match only at the start, so this counts every event with the
        // prefix, and one sent for a wrong day or level shows up too.
        for (const auto& e : EventNames()) winEvents += e.rfind("WinLevel_Day", 0) == 0;
        EXPECT_EQ(winEvents, c.event ? 1 : 0);
        if (c.event) {
            EXPECT_EQ(CountEvent(c.event), 1);
        }
        // The number is stored when the next level spawns, not at the win.
        EXPECT_EQ(PreferenceStore::GetInt("CurrentLevelDelete", -1), c.level);
        EXPECT_EQ(mode->_btHint->activeSelf(), false);
        EXPECT_TRUE(mode->_tempLevel.IsValid());
    }
}

TEST_F(GameManagerModeDeleteTest, TheBrushActsOnlyWhileALevelIsPlayed) {
    GameManagerModeDelete* mode = Open(1);
    Eraser* brush = Eraser::Instance();
    PlaySolution(*mode);
    ASSERT_EQ(mode->gameState, GameState::Win);
    EXPECT_FALSE(mode->onMouseEvent->activeSelf());
    brush->EventOnMouseDown();  // even a press that reached the brush: the won level takes none
    EXPECT_FALSE(brush->isMouseDown);
    Frames(60);
    mode->ClickNext();  // level 2: no interstitial
    Frames(1);
    EXPECT_EQ(mode->gameState, GameState::Playing);
    EXPECT_TRUE(mode->_isWin);  // for the 0.5 s of the spawn a release is not judged
    // Thirty frames are 0.6 s, enough to outlast the spawn's 0.5 s.
    Frames(30);
    EXPECT_FALSE(mode->_isWin);
    InputFeed::PointerDown(ScreenAt({1.8f, 2.6f}));
    Frames(1);
    EXPECT_TRUE(brush->isMouseDown);
    InputFeed::PointerUp();
    Frames(1);
}

TEST_F(GameManagerModeDeleteTest, AMissingLevelLeavesTheCurrentOneInPlace) {
    // The last level that has been made, whatever their number.
    int last = 0;
    while (GameManagerModeDelete::HasLevel(last + 1)) ++last;
    ASSERT_GE(last, 29);
    const std::string missing = "Level_2_" + std::to_string(last + 1);
    // The cap is raised to last + 1 so that the absent level, not the cap, is what stops the
    // spawn.
    GameManagerModeDelete* mode = Open(last, last + 1);
    GameObject* shown = mode->_tempLevel.Get();
    {
        LogCapture log;
        mode->SpawnLevel(last + 1);
        EXPECT_NE(log.All().find("erase-mode level " + missing + " cannot be loaded"),
                  std::string::npos);
    }
    // Destroyed objects go at the frame's end, so a level wrongly removed would be gone after this
    // step.
    Frames(1);
    EXPECT_EQ(mode->_tempLevel.Get(), shown);
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevelDelete", -1), last);
    EXPECT_EQ(Label("TextLevel")->text, "Level " + std::to_string(last));
    // After the last level that exists, the next button shows the notice instead.
    PlaySolution(*mode);
    Frames(60);
    mode->ClickNext();
    Frames(1);
    EXPECT_TRUE(mode->_textcommingSoon->activeSelf());
    EXPECT_EQ(mode->_tempLevel.Get(), shown);
    // 151 frames are 3.02 s, by which time the notice has hidden itself.
    Frames(151);
    EXPECT_FALSE(mode->_textcommingSoon->activeSelf());
}

TEST_F(GameManagerModeDeleteTest, LevelTwoHintIsFreeOthersNeedAVideo) {
    // Counts the pictures whose hint animation is running; pictures without a hint object are
    // skipped.
    auto hinting = [](GameManagerModeDelete& mode) {
        int on = 0;
        for (auto* picture : mode._tempLevel->GetComponentsInChildren<ObjectEraser>())
            if (picture->hintObject && picture->hintObject->_anim->enabled()) ++on;
        return on;
    };
    GameManagerModeDelete* mode = Open(2);
    EXPECT_EQ(hinting(*mode), 0);
    mode->ClickHint();
    EXPECT_EQ(hinting(*mode), 1);
    EXPECT_FALSE(mode->_btHint->activeSelf());
    EXPECT_FALSE(mode->flareHint->activeSelf());
    EXPECT_EQ(ads->Count("ShowRewardedVideo"), 0);

    // Opened again on the same engine: the stored level is overwritten with 4, and the controller
    // is looked up anew because the scene was reloaded.
    mode = Open(4);
    mode->ClickHint();
    Frames(1);
    EXPECT_EQ(hinting(*mode), 0);
    EXPECT_TRUE(mode->_btHint->activeSelf());  // no video: nothing granted
}

}  // namespace
