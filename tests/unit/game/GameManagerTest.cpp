// The application service on its own: audio switches, screen scale, play time, the iOS ad pause
// and the start-up settings.
#include <array>

#include "platform/core/Time.h"
#include "unit/game/GameFlowTest.h"

namespace {

// Runs the application service without a scene. Each test puts preferences in the store, builds
// the service through `Create`, and reads back volumes, the clock, the log or the store.
// Activation inside `Create` runs Awake, so what Awake derives can be checked at once, while
// effects of Start need a frame first. Tests that build several services in a loop destroy each
// one and run a frame before the next is created.
class GameManagerTest : public GameFlowTest {
protected:
    // Built inactive so the authored values are in place when Awake runs, as from a scene file.
    GameManager* Create(const std::function<void(GameManager&)>& author = {}) {
        GameObject* holder = GameObject::Create("GameManager");
        holder->SetActive(false);
        GameManager* game = holder->AddComponent<GameManager>();
        // Each slot gets a source of its own, on a separate child, so that muting one group cannot
        // change the volume of another.
        Ref<AudioSource>* slots[] = {&game->audioBG,       &game->audioButton,   &game->audioWin,
                                     &game->audioOutLevel, &game->audioAchieved, &game->audioNext,
                                     &game->audioItems};
        for (Ref<AudioSource>* slot : slots) {
            GameObject* child = GameObject::Create("Audio", holder);
            *slot = child->AddComponent<AudioSource>();
        }
        // Runs after the slots are filled and before activation, so whatever a test sets here,
        // such as `maxLevel`, is already in place for Awake.
        if (author) author(*game);
        holder->SetActive(true);
        return game;
    }
    // The order here is the order of the expected arrays in the tests: background music first,
    // then the six sound effects, with the next-level sound sixth.
    static std::array<float, 7> Volumes(const GameManager& g) {
        return {g.audioBG->volume,       g.audioButton->volume,   g.audioWin->volume,
                g.audioOutLevel->volume, g.audioAchieved->volume, g.audioNext->volume,
                g.audioItems->volume};
    }
};

TEST_F(GameManagerTest, CheckScreenScalesNarrowScreensOnly) {
    struct Case {
        int width, height;
        float scale;
    };
    GameManager* game = Create();
    for (Case c : {Case{1080, 1920, 1.f}, Case{1080, 2160, 0.9f}, Case{1080, 1800, 1.f},
                   Case{1440, 2960, 0.9f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::width = c.width;
        Screen::height = c.height;
        // Emptied per case so that the count of one line below covers this call alone.
        Debug::ClearLines();
        game->CheckScreen();
        EXPECT_FLOAT_EQ(game->ratioScale, c.scale);
        ASSERT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(Debug::Lines()[0].rfind("ratio :", 0), 0u) << Debug::Lines()[0];
    }
    Screen::width = 1080;
    Screen::height = 2160;
    Debug::ClearLines();
    game->CheckScreen();
    EXPECT_TRUE(Debug::HasLine("ratio :0.5"));
}

TEST_F(GameManagerTest, SoundAndMusicSwitches) {
    struct Case {
        int soundMute, musicMute;      // -1: absent
        std::array<float, 7> volumes;  // bg, button, win, outLevel, achieved, next, items
    };
    // An absent key must behave like a stored 0. Muting sound silences the six effects and leaves
    // music alone, and muting music does the reverse; unmuted, the next-level sound plays at 0.5
    // and the others at 1.
    for (Case c : {Case{-1, -1, {1, 1, 1, 1, 1, 0.5f, 1}}, Case{0, 0, {1, 1, 1, 1, 1, 0.5f, 1}},
                   Case{1, 0, {1, 0, 0, 0, 0, 0, 0}}, Case{0, 1, {0, 1, 1, 1, 1, 0.5f, 1}},
                   Case{1, 1, {0, 0, 0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE("SoundMute " + std::to_string(c.soundMute) + " MusicMute " +
                     std::to_string(c.musicMute));
        // Drops the previous case's keys, since -1 means that the key must not exist at all.
        PreferenceStore::Close();
        if (c.soundMute >= 0) PreferenceStore::SetInt("SoundMute", c.soundMute);
        if (c.musicMute >= 0) PreferenceStore::SetInt("MusicMute", c.musicMute);
        GameManager* game = Create();
        Frames(1);  // Start applies the switches
        EXPECT_EQ(Volumes(*game), c.volumes);
        // Flipping the switches back and forth ends where it started.
        PreferenceStore::SetInt("SoundMute", c.soundMute == 1 ? 0 : 1);
        game->SetupSound();
        // A case that began with the key absent ends with a stored 0, which must give the same
        // volumes.
        PreferenceStore::SetInt("SoundMute", c.soundMute == 1 ? 1 : 0);
        game->SetupSound();
        game->SetupMusic();
        EXPECT_EQ(Volumes(*game), c.volumes);
        // Destruction is deferred, so the frame after it is what clears this service away before
        // the next case builds one.
        GameObject::Destroy(game->gameObject());
        Frames(1);
    }
}

// The store starts 5 below the largest int and 10 s are played, so a plain sum would overflow by
// 5; both the stored and the in-memory total must stop at 2147483647.
TEST_F(GameManagerTest, PlayTimeNearTheTopOfAnIntSaturates) {
    PreferenceStore::SetInt("time_play", 2147483647 - 5);
    GameManager* game = Create();
    TrackerReady();
    Frames(1);
    Frames(500);  // 10 s of play
    game->OnApplicationPause(true);
    EXPECT_EQ(PreferenceStore::GetInt("time_play", 0), 2147483647);
    EXPECT_EQ(game->timePlay, 2147483647);
}

TEST_F(GameManagerTest, TwoPausesInARowAddThePlayTimeOnce) {
    PreferenceStore::SetInt("time_play", 30);
    GameManager* game = Create();
    TrackerReady();
    // Lets Start run before the measured stretch begins.
    Frames(1);
    // The stretch is measured from a start mark in whole seconds, the engine clock with its
    // fraction cut off.
    const int startedAt = game->startTimePlay;
    EXPECT_EQ(startedAt, static_cast<int>(Time::time));
    Frames(500);  // 10 s of play
    Debug::ClearLines();
    game->OnApplicationPause(true);
    // The first pause saves 30 + 10 = 40 and moves the start mark, so this one finds no elapsed
    // time and logs the same total again.
    game->OnApplicationPause(true);
    EXPECT_EQ(PreferenceStore::GetInt("time_play", 0), 40);
    EXPECT_EQ(game->timePlay, 40);
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"TimePLay :40", "TimePLay :40"}));
    EXPECT_EQ(UserProperty("time_play"), "40");
    // Resuming adds nothing; the next stretch counts from the last save.
    game->OnApplicationPause(false);
    Frames(250);
    // Quitting saves as pausing does: 250 frames of 0.02 s add 5 s to the 40 already stored.
    game->OnApplicationQuit();
    EXPECT_EQ(PreferenceStore::GetInt("time_play", 0), 45);
}

TEST_F(GameManagerTest, AdPauseSilencesAndFreezesOnIOSOnly) {
    for (bool ios : {false, true}) {
        SCOPED_TRACE(ios ? "iOS" : "not iOS");
        PreferenceStore::Close();
        // With music muted, the end of the pause can be told apart from a blanket reset to full
        // volume: the background source must come back as 0, not 1.
        PreferenceStore::SetInt("MusicMute", 1);
        GameManager* game = Create([&](GameManager& g) { g.isIOS = ios; });
        Frames(1);
        const auto before = Volumes(*game);
        game->PauseGameShowAds(true);
        if (ios) {
            EXPECT_EQ(Volumes(*game), (std::array<float, 7>{}));
            EXPECT_EQ(Time::timeScale, 0.f);
            // Frames still run at time scale 0, but the game clock must not advance with them.
            const double frozen = Time::time;
            Frames(10);
            EXPECT_EQ(Time::time, frozen);
        } else {
            EXPECT_EQ(Volumes(*game), before);
            EXPECT_EQ(Time::timeScale, 1.f);
        }
        game->PauseGameShowAds(false);
        EXPECT_EQ(Time::timeScale, 1.f);
        // The volumes follow the stored switches again, and on the other platform this call must
        // change nothing.
        EXPECT_EQ(Volumes(*game), (std::array<float, 7>{0, 1, 1, 1, 1, 0.5f, 1}));
        GameObject::Destroy(game->gameObject());
        Frames(1);
    }
}

TEST_F(GameManagerTest, IOSContentBuildDropsTheListedLevels) {
    struct Case {
        bool ios, hintContent;
        int maxLevel;
    };
    // Only both switches together shorten the game, by 14 levels: 400 - 14 = 386.
    for (Case c : {Case{true, true, 386}, Case{true, false, 400}, Case{false, true, 400},
                   Case{false, false, 400}}) {
        GameManager* game = Create([&](GameManager& g) {
            g.maxLevel = 400;
            g.isIOS = c.ios;
            g.hint_Content_iOS = c.hintContent;
        });
        // Checked without running a frame, so the reduction has to happen during Awake.
        EXPECT_EQ(game->maxLevel, c.maxLevel) << c.ios << c.hintContent;
        EXPECT_EQ(Application::targetFrameRate, 50);
        GameObject::Destroy(game->gameObject());
        Frames(1);
    }
}

TEST_F(GameManagerTest, TestSettingsOverwriteProgressAtStart) {
    PreferenceStore::SetInt("CurrentLevel", 3);
    PreferenceStore::SetInt("MaxLevel", 4);
    // With the test settings left at their defaults, Start must keep the stored progress.
    GameManager* game = Create();
    Frames(1);
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 0), 3);
    EXPECT_EQ(PreferenceStore::GetInt("MaxLevel", 0), 4);
    GameObject::Destroy(game->gameObject());
    Frames(1);

    // Start then writes `leveltest` over the current level, 3 to 7, and `maxLevel` over the
    // highest level reached, 4 to 30.
    Create([](GameManager& g) {
        g.leveltest = 7;
        g.buildTest = true;
        g.maxLevel = 30;
    });
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 0), 3);  // not before Start
    Frames(1);
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 0), 7);
    EXPECT_EQ(PreferenceStore::GetInt("MaxLevel", 0), 30);
}

// An event logged before the flag is set is dropped rather than queued: "early" is still missing
// after "late" has gone out.
TEST_F(GameManagerTest, NamedEventsWaitForTheAnalyticsDependencies) {
    GameManager* game = Create();
    game->LogEventFirebase("early");
    game->firebaseIsReady = true;
    game->LogEventFirebase("late");
    EXPECT_EQ(EventNames(), std::vector<std::string>{"late"});
}

}  // namespace
