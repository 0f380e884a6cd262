// Setting up a level in the real gameplay scene: the level number, the iOS template numbers,
// missing and far-off templates, and the first-time tutorials.
#include "modes/LevelManager.h"
#include "unit/game/GameFlowTest.h"

namespace {

using LevelSetupTest = GameFlowTest;

// Finds the level now in play. A replaced level stays among the children until the frame ends, so
// destroyed ones are passed over; null means that no level is placed.
GameObject* PlacedLevel() {
    GameObject* parent = GamePlayManager::Instance()->parentLevel.Get();
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (!parent->GetChild(i)->IsDestroyed()) return parent->GetChild(i);
    return nullptr;
}

// The cap applies to the level played, not to the store: 500 stored with 400 levels plays 400 and
// leaves 500 in place, so the stored number is not lost.
TEST_F(LevelSetupTest, StoredLevelAboveTheLastIsCappedNotRewritten) {
    struct Case {
        int maxLevel, stored, level;
    };
    // Below 1 there is no level: level 1 is played (and the stored number left alone).
    for (Case c :
         {Case{5, 9, 5}, Case{400, 500, 400}, Case{12, 12, 12}, Case{5, 0, 1}, Case{5, -3, 1}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " of " + std::to_string(c.maxLevel));
        // Each case opens the game afresh, because the level is read from the store while the
        // gameplay scene is set up.
        Engine::ResetForTests();
        PreferenceStore::Close();
        PreferenceStore::SetInt("CurrentLevel", c.stored);
        // The limit is set between the start-up scene and the gameplay scene, early enough for the
        // level set-up to use it.
        OpenGameplay([&](GameManager& g) { g.maxLevel = c.maxLevel; });
        GamePlayManager* gameplay = GamePlayManager::Instance();
        EXPECT_EQ(gameplay->currentLevel, c.level);
        EXPECT_EQ(gameplay->textLevel->text, "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 0), c.stored);
        EXPECT_EQ(gameplay->gameState, GameState::Playing);
    }
}

// The level number counts only the templates that are kept, so the gap to the template number
// grows with each one skipped. Level 1 uses template 2, a gap of 1; level 137 uses 150, a gap of
// 13; level 138 uses 152 because 151 is skipped too. From there the gap stays 14, up to 386 and
// 400.
TEST_F(LevelSetupTest, IOSContentBuildSkipsTheListedTemplates) {
    OpenGameplay([](GameManager& g) {
        g.maxLevel = 400;  // already past Awake: not lowered
        g.isIOS = true;
        g.hint_Content_iOS = true;
    });
    struct Case {
        int level, templateNumber;
    };
    for (Case c : {Case{1, 2}, Case{2, 5}, Case{3, 6}, Case{5, 9}, Case{13, 18}, Case{137, 150},
                   Case{138, 152}, Case{386, 400}}) {
        SetupLevel(c.level);
        EXPECT_EQ(GamePlayManager::Instance()->currentLevel_FixHint, c.templateNumber) << c.level;
        // The label shows the player's own level number, not the shifted template number.
        EXPECT_EQ(GamePlayManager::Instance()->textLevel->text, "LEVEL " + std::to_string(c.level));
    }
    // Only with both switches.
    GameManager::Instance()->isIOS = false;
    SetupLevel(13);
    EXPECT_EQ(GamePlayManager::Instance()->currentLevel_FixHint, 13);
}

TEST_F(LevelSetupTest, MissingTemplateStillClearsTheOldLevelAndReportsTheStart) {
    PreferenceStore::SetInt("CurrentLevel", 4);
    OpenGameplay([](GameManager& g) { g.maxLevel = 400; });
    ASSERT_NE(PlacedLevel(), nullptr);
    // Drops the events of level 4, so that the start found below can only come from level 250.
    analytics->records.clear();
    SetupLevel(250);
    // The frame run by `SetupLevel` has removed level 4, and nothing takes its place.
    EXPECT_EQ(PlacedLevel(), nullptr);
    EXPECT_EQ(GamePlayManager::Instance()->currentLevel, 250);
    EXPECT_EQ(GamePlayManager::Instance()->gameMode, GameMode::Draw);
    const AnalyticsRecord* start = nullptr;
    // Keeps the last record of kind "event", passing over user properties, which share the same
    // list.
    for (const auto& r : analytics->records)
        if (r.kind == "event") start = &r;
    ASSERT_NE(start, nullptr);
    std::string params;
    // Joins the parameter values so that the checks depend on neither their order nor their keys.
    for (const auto& p : start->params) params += p.second + ",";
    EXPECT_NE(params.find("_start"), std::string::npos) << params;
    EXPECT_NE(params.find("250"), std::string::npos) << params;
}

// Both templates are authored at (1, 2). Number 300 keeps that position, while 301 is moved to (0,
// -0.7), so the authored root position has no effect above 300.
TEST_F(LevelSetupTest, TemplatesAbove300SitLowerInTheFrame) {
    AddLevelTemplate(300, DrawLevel({{0, 0}}, {1, 2}));
    AddLevelTemplate(301, DrawLevel({{0, 0}}, {1, 2}));
    OpenGameplay([](GameManager& g) { g.maxLevel = 400; });
    SetupLevel(300);
    ASSERT_NE(PlacedLevel(), nullptr);
    EXPECT_EQ(PlacedLevel()->transform.localPosition, (Vector3{1, 2, 0}));
    // This text comes from `DrawLevel`, which shows that the test's own template was loaded ahead
    // of any shipped one.
    EXPECT_EQ(GamePlayManager::Instance()->textQuest->text, "Test quest");
    SetupLevel(301);
    ASSERT_NE(PlacedLevel(), nullptr);
    EXPECT_EQ(PlacedLevel()->transform.localPosition, (Vector3{0, -0.7f, 0}));
}

// Each level with a rule is opened twice from a clean start: once with its flag absent, when the
// overlay shows and the flag is written, and once with the flag stored, when no overlay may show.
// Level 4 has no rule and must leave every flag and overlay untouched.
TEST_F(LevelSetupTest, FirstTimeTutorials) {
    struct Case {
        int level;
        const char* flag;  // nullptr: no rule for this level
        int written;
        Ref<GameObject> GamePlayManager::*overlay;
        bool hint;  // a hint follows 0.1 s later
    };
    const char* flags[] = {"FirstTutLv1", "FirstTutLv2", "FirstTutLv3",
                           "FirstTutLv7", "FirstTutLv8", "FirstTutLv13"};
    // Member pointers, because each pass opens a new gameplay manager to read them from; entry i
    // belongs to `flags[i]`.
    Ref<GameObject> GamePlayManager::*overlays[] = {
        &GamePlayManager::tutorial_lv1, &GamePlayManager::tutorial_lv2,
        &GamePlayManager::tutorial_lv3, &GamePlayManager::tutorial_lv7,
        &GamePlayManager::tutorial_lv8, &GamePlayManager::tutorial_lv13};
    for (Case c : {Case{1, "FirstTutLv1", 1, &GamePlayManager::tutorial_lv1, true},
                   Case{2, "FirstTutLv2", 0, &GamePlayManager::tutorial_lv2, false},
                   Case{3, "FirstTutLv3", 1, &GamePlayManager::tutorial_lv3, false},
                   Case{4, nullptr, 0, nullptr, false},
                   Case{7, "FirstTutLv7", 1, &GamePlayManager::tutorial_lv7, true},
                   Case{8, "FirstTutLv8", 1, &GamePlayManager::tutorial_lv8, false},
                   Case{13, "FirstTutLv13", 1, &GamePlayManager::tutorial_lv13, true}}) {
        for (bool seenBefore : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + (seenBefore ? " again" : ""));
            Engine::ResetForTests();
            PreferenceStore::Close();
            PreferenceStore::SetInt("CurrentLevel", c.level);
            if (seenBefore && c.flag) PreferenceStore::SetInt(c.flag, 1);
            OpenGameplay([](GameManager& g) { g.maxLevel = 400; });
            GamePlayManager* gameplay = GamePlayManager::Instance();
            const bool applies = c.flag && !seenBefore;
            for (std::size_t i = 0; i < std::size(flags); ++i) {
                // `applies` is tested first, so no string is built from the null flag of level 4.
                const bool mine = applies && flags[i] == std::string(c.flag);
                EXPECT_EQ(PreferenceStore::HasKey(flags[i]),
                          mine || (seenBefore && c.flag == flags[i]))
                    << flags[i];
                if (mine) {
                    // Level 2 stores 0 where the others store 1, so the value is checked apart
                    // from the key's presence.
                    EXPECT_EQ(PreferenceStore::GetInt(flags[i], -1), c.written);
                }
                EXPECT_EQ((gameplay->*overlays[i])->activeSelf(), mine) << flags[i];
            }
            EXPECT_EQ(gameplay->showTutLv2, applies && c.level == 2);
            Frames(5);  // the tutorial hint is due 0.1 s after the set-up
            // The five frames add 0.1 s to the three already run while opening, which takes the
            // clock past the delay.
            EXPECT_EQ(gameplay->useHint, applies && c.hint);
            // A tutorial hint also raises this counter by one; levels whose tutorial brings no
            // hint leave it at 0.
            EXPECT_EQ(PreferenceStore::GetInt("count_rewardads", 0), applies && c.hint ? 1 : 0);
        }
    }
}

// Starts from an empty store, so no tutorial flag exists yet; the property must be reported while
// the scene opens, with no input.
TEST_F(LevelSetupTest, FirstLevelTutorialUnlocksLevelOne) {
    OpenGameplay();
    EXPECT_EQ(UserProperty("unlock_level"), "1");
}

}  // namespace
