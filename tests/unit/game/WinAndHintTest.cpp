// Recording a win and counting hints: progress keys, milestone events and their one-shot flags;
// what a win shows (the emoji, the covers fading away).
#include <cmath>

#include "modes/LevelManager.h"
#include "unit/game/GameFlowTest.h"

namespace {

// A level is opened with its tutorials marked as done, then a win or a hint is triggered on the
// manager and its traces are read: preference keys, analytics events, log lines and what the scene
// shows. Most reports depend on stored state, namely the furthest level, the counted login day and
// the one-shot flags, so these are written before the scene opens. Cases that must not influence
// each other start with a fresh engine.
class WinAndHintTest : public GameFlowTest {
protected:
    // Stores the level and the tutorial flags before loading, as the scene reads them when it
    // starts.
    GamePlayManager* Open(int level, int maxLevel = 400) {
        PreferenceStore::SetInt("CurrentLevel", level);
        // Past the first-time tutorials, which would give hints of their own.
        for (const char* flag : {"FirstTutLv1", "FirstTutLv2", "FirstTutLv3", "FirstTutLv7",
                                 "FirstTutLv8", "FirstTutLv13"})
            PreferenceStore::SetInt(flag, 1);
        OpenGameplay([&](GameManager& g) { g.maxLevel = maxLevel; });
        return GamePlayManager::Instance();
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    bool HasWinEvent() const {
        for (const auto& e : EventNames())
            if (e.rfind("WinLevel_", 0) == 0) return true;
        return false;
    }
};

TEST_F(WinAndHintTest, TheEmojiShowsTheLevelsFaceWhereTheLevelPutsIt) {
    GamePlayManager* gameplay = Open(7);
    LevelManager* level = gameplay->levelManager.Get();
    ASSERT_TRUE(level->posEmoji);
    gameplay->WinLevel(1);
    ParticleSystem* fx = gameplay->fx_emoji.Get();
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_EQ(fx->transform().position(), level->posEmoji->transform.position());
    // The level's emoji type is the index into the manager's list; at() throws for a type outside
    // it instead of reading past the end.
    EXPECT_EQ(fx->texture,
              gameplay->listMaterialEmoji.at(static_cast<std::size_t>(level->typeEmoji)));
    // A level without a place of its own: above the picture, on one side or the other.
    FreshEngine();
    gameplay = Open(7);
    // Removed after loading and before the win, because the win is when the place is chosen.
    gameplay->levelManager->posEmoji = nullptr;
    gameplay->WinLevel(1);
    const Vector3 at = gameplay->fx_emoji->transform().position();
    EXPECT_EQ(at.y, 3.5f);
    // The side may be left or right, so only the distance from the middle is fixed.
    EXPECT_EQ(std::abs(at.x), 2.2f);
}

TEST_F(WinAndHintTest, TheCoveringLayersFadeOutAtSuccess) {
    for (int number : {7, 8}) {  // Search, X-ray
        SCOPED_TRACE(number);
        FreshEngine();
        GamePlayManager* gameplay = Open(number);
        LevelManager* level = gameplay->levelManager.Get();
        // The two modes keep their covers in different lists, and checking the wrong one would
        // compare nothing.
        const auto& covers = number == 7 ? level->listObjectRemove : level->listObjectRemove_Xray;
        ASSERT_FALSE(covers.empty());
        level->ShowSuccess();
        Frames(7);  // 0.14 of the 0.3 s: on the way
        for (const auto& cover : covers) {
            // The bounds are wide, since the point is that the fade is under way and not a jump
            // from 1 to 0.
            const float alpha = cover->GetComponent<SpriteRenderer>()->color.a;
            EXPECT_GT(alpha, 0.05f);
            EXPECT_LT(alpha, 0.95f);
        }
        // Sixteen frames in all are 0.32 s, just past the end of the fade.
        Frames(9);
        for (const auto& cover : covers)
            EXPECT_EQ(cover->GetComponent<SpriteRenderer>()->color.a, 0);
    }
}

TEST_F(WinAndHintTest, ProgressKeysAndTheWinEventByLoginDay) {
    struct Case {
        int level, maxLevel, storedMax, countLogin;  // storedMax/countLogin -1: absent
        int currentAfter, maxAfter;
        const char* event;  // nullptr: no WinLevel event
    };
    // The win event needs both a first win and a counted day of 1 or 2; with no day stored it
    // reports Day1. Winning level 3 on day 3 still moves both keys to 4 but sends no event. On the
    // last level "CurrentLevel" stays at 12 while "MaxLevel" goes to 13, which is how a second win
    // there is recognised.
    for (Case c : {Case{3, 400, -1, -1, 4, 4, "WinLevel_3_Day1"},
                   Case{3, 400, 3, 2, 4, 4, "WinLevel_3_Day2"}, Case{3, 400, 3, 3, 4, 4, nullptr},
                   Case{3, 400, 10, 1, 4, 10, nullptr},              // won before
                   Case{12, 12, 12, 1, 12, 13, "WinLevel_12_Day1"},  // the last level
                   Case{12, 12, 13, 1, 12, 13, nullptr}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " MaxLevel " +
                     std::to_string(c.storedMax) + " count_login " + std::to_string(c.countLogin));
        FreshEngine();
        if (c.storedMax >= 0) PreferenceStore::SetInt("MaxLevel", c.storedMax);
        if (c.countLogin >= 0) StoreCountedDay(c.countLogin);
        GamePlayManager* gameplay = Open(c.level, c.maxLevel);
        // Drops what loading the scene reported, so the checks below see the win alone.
        analytics->records.clear();
        Debug::ClearLines();
        gameplay->WinLevel(1);
        EXPECT_EQ(gameplay->gameState, GameState::Win);
        EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 0), c.currentAfter);
        EXPECT_EQ(PreferenceStore::GetInt("MaxLevel", 0), c.maxAfter);
        // A missing "MaxLevel" counts as 1. In the first case it goes from 1 to 4, a first win;
        // with 10 stored it stays 10 and nothing is unlocked.
        const bool firstWin = c.maxAfter != (c.storedMax < 0 ? 1 : c.storedMax);
        EXPECT_EQ(UserProperty("unlock_level"), firstWin ? std::to_string(c.level + 1) : "");
        EXPECT_EQ(Debug::HasLine("MaxLevel :" + std::to_string(c.level + 1)), firstWin);
        EXPECT_EQ(HasWinEvent(), c.event != nullptr);
        if (c.event) {
            EXPECT_EQ(CountEvent(c.event), 1);
        }
    }
}

TEST_F(WinAndHintTest, Level90IsReportedOncePerInstallation) {
    // The day becomes the event's suffix, but the flag's key carries no day, so one report covers
    // all days.
    StoreCountedDay(2);
    GamePlayManager* gameplay = Open(90);
    gameplay->WinLevel(1);
    EXPECT_EQ(CountEvent("FB_Event_Completed_Level_90_Day2"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("FB_Event_Completed_Level_90", 0), 1);
    // The win moved the game on, so level 90 is set up again for a second win.
    SetupLevel(90);
    gameplay->WinLevel(1);
    EXPECT_EQ(CountEvent("FB_Event_Completed_Level_90_Day2"), 1);
}

TEST_F(WinAndHintTest, ThirdAndFifthHintAreReportedOnceEach) {
    GamePlayManager* gameplay = Open(5);
    std::vector<int> counts;
    // Seven hints go past both milestones, showing that the ones between and after them report
    // nothing.
    for (int i = 0; i < 7; ++i) {
        gameplay->ShowHintSuccess();
        counts.push_back(PreferenceStore::GetInt("count_rewardads", 0));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(gameplay->useHint);
    EXPECT_FALSE(gameplay->btnHint->activeSelf());
    std::vector<std::string> milestones;
    for (const auto& e : EventNames())
        if (e.rfind("FB_Event_Success_Reward", 0) == 0) milestones.push_back(e);
    EXPECT_EQ(milestones,
              (std::vector<std::string>{"FB_Event_Success_Reward_3", "FB_Event_Success_Reward_5"}));
    // A store that was reset keeps the flags: no second report.
    PreferenceStore::SetInt("count_rewardads", 2);
    // This hint brings the count from 2 to 3 again, and the stored flag alone holds back a second
    // event.
    gameplay->ShowHintSuccess();
    EXPECT_EQ(CountEvent("FB_Event_Success_Reward_3"), 1);
}

TEST_F(WinAndHintTest, FreeLevelTwoHintIsNotCounted) {
    // Open is not used here because it marks the level 2 tutorial as done, and the free hint
    // belongs to that tutorial.
    PreferenceStore::SetInt("CurrentLevel", 2);
    OpenGameplay([](GameManager& g) { g.maxLevel = 400; });
    GamePlayManager* gameplay = GamePlayManager::Instance();
    ASSERT_TRUE(gameplay->showTutLv2);
    gameplay->ClickButtonHint();
    EXPECT_FALSE(gameplay->showTutLv2);
    // The free hint leaves useHint unset, which is what the finish report further down depends on.
    EXPECT_FALSE(gameplay->useHint);
    EXPECT_FALSE(gameplay->tutorial_lv2->activeSelf());
    EXPECT_FALSE(gameplay->btnHint->activeSelf());
    EXPECT_EQ(PreferenceStore::GetInt("FirstTutLv2", 0), 1);
    EXPECT_FALSE(PreferenceStore::HasKey("count_rewardads"));
    for (auto& marker : gameplay->levelManager->listHint)
        EXPECT_TRUE(marker->GetComponentInChildren<SpriteRenderer>(true)->enabled());
    // The finish report says no help was used.
    gameplay->WinLevel(1);
    // The loop keeps overwriting this, so it ends at the last event that has parameters. It points
    // into the records, so nothing may be added to them while it is in use.
    const AnalyticsRecord* finish = nullptr;
    for (const auto& r : analytics->records)
        if (r.kind == "event" && !r.params.empty()) finish = &r;
    ASSERT_NE(finish, nullptr);
    // The values are joined into one text, so the checks do not depend on which parameter holds
    // which part.
    std::string params;
    for (const auto& p : finish->params) params += p.second + ",";
    EXPECT_NE(params.find("_finish"), std::string::npos) << params;
    EXPECT_NE(params.find("_no"), std::string::npos) << params;
}

}  // namespace
