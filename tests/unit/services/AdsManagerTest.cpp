/*
 * Drives the ad controller with a fake ad service: a test calls the controller, emits the
 * service's events by hand, moves time with frames, and then checks the calls on the service, the
 * pause calls on link and the analytics records. Taking RecordCount before a step and Events from
 * that count after it isolates what the step logged. Two clocks matter: the interstitial interval,
 * interstitial reloads and the reward delay follow real time, while banner retries follow game
 * time. Tests set the time scale to 0 to tell them apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "unit/services/ServiceFixture.h"

namespace {

// The ad controller in a start-up scene: a configuration whose dependency check never answers
// (so its fields stay where a test puts them), a ready analytics dispatcher, and the controller.
class AdsManagerTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        remote->dependencyLatency = 1e9;
        link.firebaseIsReady = true;
        // Configuration and tracker are spawned first, so both exist when the controller's Start
        // runs in the frame below.
        config = Spawn<RemoteConfigControl>("RemoteConfig");
        Spawn<Analytics::TrackerController>("Tracker")->firebaseIsReady = true;
        manager = Spawn<AdsManager>("AdsManager");
        Engine::Frame(0.02);  // Start
    }

    // A continuation that counts its runs and remembers how many analytics records existed.
    std::function<void()> Counter() {
        // Each run overwrites the remembered record count. Comparing it with a count taken before
        // the event proves that the continuation ran ahead of the analytics, which the final lists
        // alone could not show.
        return [this] {
            ++continued;
            recordsWhenContinued = RecordCount();
        };
    }

    RemoteConfigControl* config = nullptr;
    AdsManager* manager = nullptr;
    int continued = 0;
    std::size_t recordsWhenContinued = 0;
};

TEST_F(AdsManagerTest, StartInitialisesTheServiceAndSchedulesTheFirstLoads) {
    // The whole list is compared, so the order of the start-up calls is checked and any extra call
    // fails.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"Init", "ShouldTrackNetworkState(true)",
                                                    "ValidateIntegration"}));
    EXPECT_EQ(ads->appKey, Services::Settings().ads.appKey);
    EXPECT_EQ(ads->adUnits, (std::vector<std::string>{"rewardedvideo", "interstitial", "banner"}));
    // Exactly one handler: a second subscription would make every reaction happen twice.
    EXPECT_EQ(ads->events().interstitialAdClosed.HandlerCount(), 1u);
    EXPECT_EQ(ads->events().bannerAdLoaded.HandlerCount(), 1u);

    Run(0.96);  // game time 0.98
    EXPECT_EQ(ads->Count("LoadInterstitial"), 0);
    // The clock goes from 0.98 to 1.02 and crosses the 1 s mark of the first interstitial load.
    Run(0.04);
    EXPECT_EQ(ads->Count("LoadInterstitial"), 1);
    EXPECT_EQ(manager->tracking_timeLoadAds, 1);
    // Reaches 2.02, just past the 2 s mark at which the banner is loaded and displayed.
    Run(1.0);
    EXPECT_TRUE(Debug::HasLine("active banner"));
    EXPECT_EQ(ads->Count("LoadBanner"), 1);
    EXPECT_TRUE(ads->bannerDisplayed);
}

TEST_F(AdsManagerTest, SecondControllerDestroysItselfAndTheFirstKeepsServing) {
    AdsManager* second = Spawn<AdsManager>("AdsManager2");
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(AdsManager::instance.Get(), manager);
    // This frame would run the second controller's Start; Init still counted once shows that it
    // did not.
    Engine::Frame(0.02);
    EXPECT_EQ(ads->Count("Init"), 1);
}

// Every path of an interstitial request: what runs when, and what analytics hears.
struct InterstitialCase {
    const char* name;
    // Only 0 switches interstitials off; the table has a row with -1 that counts as on.
    int fulladsEnable;
    bool intervalDone;
    // Waives the interval alone. The switch and the ad's readiness still decide, as the two rows
    // named IgnoringKeeps show.
    bool ignoreInterval;
    bool ready;
    bool online;
    const char* logLine;
    bool shown;
    // What the request itself records. The events of the close are the same for all shown cases
    // and are checked in the test body.
    std::vector<std::string> events;
    // The placement is stored once the switch has let the request through, so it changes even when
    // the interval or a missing ad then stops it.
    const char* positionAfter;
};
// The case's name, not a dump of its bytes, in test listings.
void PrintTo(const InterstitialCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowAdUnitPaths : public AdsManagerTest,
                        public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(ShowAdUnitPaths, RunsTheContinuationOnceAndReports) {
    const InterstitialCase& c = GetParam();
    // Set before any time passes, because the load at 1 s is skipped while offline, and that
    // changes the times reported later.
    device->internetReachable = c.online;
    Run(3.5);  // game clock 3; the start-up load ran at 1 s when online
    config->fullads_enable = c.fulladsEnable;
    manager->doneAdsInterval = c.intervalDone;
    ads->interstitialReady = c.ready;
    // A value no request passes, so an untouched placement can be told from a newly stored one.
    AdsManager::forceAdsPosition = "previous";
    // The start-up load may already be counted, so the checks below look at the difference.
    int loadsBefore = ads->Count("LoadInterstitial");
    std::size_t before = RecordCount();
    Debug::ClearLines();

    manager->ShowAdUnit(Counter(), "fa_next_level", c.ignoreInterval);

    EXPECT_TRUE(Debug::HasLine(c.logLine)) << c.logLine;
    EXPECT_EQ(Events(before), c.events);
    EXPECT_EQ(AdsManager::forceAdsPosition, c.positionAfter);
    EXPECT_EQ(ads->Count("ShowInterstitial"), c.shown ? 1 : 0);
    if (!c.shown) {
        // No frame has run since the call: a request that shows nothing continues before it
        // returns.
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(recordsWhenContinued, before) << "the continuation runs before any analytics";
        // Only a missing ad with a network asks for a new one. The switch and the interval stop
        // the request without a load.
        bool loads = std::string(c.logLine) == "ad not ready" && c.online;
        EXPECT_EQ(ads->Count("LoadInterstitial") - loadsBefore, loads ? 1 : 0);
        return;
    }
    // Shown: the continuation waits for the close, then runs exactly once.
    EXPECT_EQ(continued, 0);
    // Interstitials are blocked from the moment of showing, not from the close.
    EXPECT_FALSE(manager->doneAdsInterval);
    Run(1);
    EXPECT_EQ(continued, 0);
    ads->events().interstitialAdOpened.Emit();
    ads->events().interstitialAdShowSucceeded.Emit();
    // Taken after the opened and succeeded events, so whatever those record stays out of the
    // comparison.
    std::size_t beforeClose = RecordCount();
    ads->events().interstitialAdClosed.Emit();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(recordsWhenContinued, beforeClose);
    EXPECT_EQ(Events(beforeClose),
              (std::vector<std::string>{"ad_status(_force_ads,fa_next_level,_succeed,_yes)",
                                        "InterstitialAdClosedEvent",
                                        "InterstitialAdClosedEvent_fa_next_level"}));
    // Opening pauses and closing resumes, once each.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"Pause(true)", "Pause(false)"}));
    // The close requests the next ad.
    EXPECT_EQ(ads->Count("LoadInterstitial") - loadsBefore, 1);
    // Long enough for any late or repeated call of the continuation to show up.
    Run(30);
    EXPECT_EQ(continued, 1);
}

// The times in the event names are whole seconds since the last load. The clock stands at 3.52 and
// counts as 3, so a shown ad loaded at 1 s reports 3 - 1 = 2. An ad that is not ready online
// reports 0, because the request starts a new load, which moves the load time to 3, before the
// time is recorded. Offline also leaves out the event with the placement in its name.
INSTANTIATE_TEST_SUITE_P(
    Table, ShowAdUnitPaths,
    ::testing::Values(
        InterstitialCase{
            "SwitchedOff", 0, true, false, true, true, "fullads_enable_0", false, {}, "previous"},
        InterstitialCase{"NegativeSwitchIsOn",
                         -1,
                         true,
                         false,
                         true,
                         true,
                         "ad ready",
                         true,
                         {"InterstitialAd_Show_Time_2"},
                         "fa_next_level"},
        InterstitialCase{"IntervalNotOver",
                         1,
                         false,
                         false,
                         true,
                         true,
                         "miss time",
                         false,
                         {},
                         "fa_next_level"},
        InterstitialCase{"IntervalIgnored",
                         1,
                         false,
                         true,
                         true,
                         true,
                         "ad ready",
                         true,
                         {"InterstitialAd_Show_Time_2"},
                         "fa_next_level"},
        InterstitialCase{"IgnoringKeepsTheSwitch",
                         0,
                         false,
                         true,
                         true,
                         true,
                         "fullads_enable_0",
                         false,
                         {},
                         "previous"},
        InterstitialCase{
            "IgnoringKeepsReadiness",
            1,
            false,
            true,
            false,
            true,
            "ad not ready",
            false,
            {"InterstitialNotReady", "ad_status(_force_ads,fa_next_level,_fail,_yes)",
             "InterstitialNotReady_InternetReady",
             "InterstitialNotReady_InternetReady_Pos_fa_next_level", "InterstitialNotReady_Time_0"},
            "fa_next_level"},
        InterstitialCase{
            "NotReadyOnline",
            1,
            true,
            false,
            false,
            true,
            "ad not ready",
            false,
            {"InterstitialNotReady", "ad_status(_force_ads,fa_next_level,_fail,_yes)",
             "InterstitialNotReady_InternetReady",
             "InterstitialNotReady_InternetReady_Pos_fa_next_level", "InterstitialNotReady_Time_0"},
            "fa_next_level"},
        // Offline nothing was ever loaded: the clock counts from 0.
        InterstitialCase{"NotReadyOffline",
                         1,
                         true,
                         false,
                         false,
                         false,
                         "ad not ready",
                         false,
                         {"InterstitialNotReady", "ad_status(_force_ads,fa_next_level,_fail,_no)",
                          "InterstitialNotReady_InternetNotReady", "InterstitialNotReady_Time_3"},
                         "fa_next_level"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, ShowFailureContinuesOnceAndHoldsInterstitialsBackUntilAnIntervalEnds) {
    Run(2);
    ads->interstitialReady = true;
    manager->ShowAdUnit(Counter(), "fa_open_game", false);
    // Counted after the show, so that only a load caused by the failure would make a difference.
    int loads = ads->Count("LoadInterstitial");
    std::size_t before = RecordCount();
    ads->events().interstitialAdShowFailed.Emit(AdError{6, "failed"});
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Events(before),
              (std::vector<std::string>{"ad_status(_force_ads,fa_open_game,_fail,_yes)",
                                        "InterstitialAdShowFailedEvent"}));
    // No opened event was emitted, so there is no Pause(true) before it: the failure resumes the
    // game without checking for a pause.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"Pause(false)"}));
    EXPECT_EQ(ads->Count("LoadInterstitial"), loads) << "no load after a show failure";

    // No interval routine runs, so even long after, a ready ad is not shown.
    Run(100);
    ads->interstitialReady = true;
    Debug::ClearLines();
    manager->ShowAdUnit(Counter(), "fa_next_level", false);
    EXPECT_TRUE(Debug::HasLine("miss time"));
    EXPECT_EQ(continued, 2);
    // SetAdsInterval starts one; its end lets ads through again.
    manager->SetAdsInterval();
    Run(20.02);
    EXPECT_TRUE(manager->doneAdsInterval);
}

TEST_F(AdsManagerTest, ClickReportsThePlacement) {
    // The placement is a static field that the click handler reads, so no ad has to be shown
    // first.
    AdsManager::forceAdsPosition = "fa_next_level";
    std::size_t before = RecordCount();
    ads->events().interstitialAdClicked.Emit();
    EXPECT_EQ(Events(before), (std::vector<std::string>{"InterstitialAdClickEvent",
                                                        "InterstitialAdClickEvent_fa_next_level"}));
}

// The interval is real time: it runs out while the game clock stands still.
TEST_F(AdsManagerTest, IntervalRunsOnRealTimeWhileTheGameClockStandsStill) {
    config->ads_interval = 20;
    ads->interstitialReady = true;
    manager->ShowAdUnit(Counter(), "fa_next_level", false);
    // The interval starts with the close; a show that fails never starts one.
    ads->events().interstitialAdClosed.Emit();
    ASSERT_EQ(continued, 1);
    Time::timeScale = 0;
    double gameClock = Time::time;

    Run(19.9);
    // The ad is made ready so that the interval is the only thing left to stop it.
    ads->interstitialReady = true;
    Debug::ClearLines();
    manager->ShowAdUnit(Counter(), "fa_next_level", false);
    EXPECT_TRUE(Debug::HasLine("miss time"));
    EXPECT_EQ(continued, 2);

    // 19.9 + 0.12 = 20.02 s, one frame past the interval.
    Run(0.12);
    EXPECT_TRUE(manager->doneAdsInterval);
    manager->ShowAdUnit(Counter(), "fa_next_level", false);
    EXPECT_EQ(ads->Count("ShowInterstitial"), 2);
    // Still 2: the third request showed its ad, and that one has not been closed.
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(Time::time, gameClock);
}

TEST_F(AdsManagerTest, IntervalWithoutConfigurationIsThirtySeconds) {
    GameObject::Destroy(config->gameObject());
    Engine::Frame(0.02);
    // With the configuration gone the length falls back to 30 s: not over at 29.9, over at 30.02.
    manager->SetAdsInterval();
    Run(29.9);
    EXPECT_FALSE(manager->doneAdsInterval);
    Run(0.12);
    EXPECT_TRUE(manager->doneAdsInterval);
}

TEST_F(AdsManagerTest, InterstitialLoadFailuresBackOffOnRealTime) {
    Run(1);  // the start-up load
    ASSERT_EQ(ads->Count("LoadInterstitial"), 1);
    // With the game clock stopped, reloads can only come if their waits follow real time.
    Time::timeScale = 0;
    // Seeded with the present time, close to the start-up load, so that the first difference is
    // the wait after the first failure.
    std::vector<double> loadTimes{Time::realtimeSinceStartup};
    ads->onLoadInterstitial = [&] { loadTimes.push_back(Time::realtimeSinceStartup); };
    // Each load fails at once; the first failure is the start-up load's.
    for (int failure = 0; failure < 8; ++failure) {
        std::size_t loads = loadTimes.size();
        ads->events().interstitialAdLoadFailed.Emit(AdError{});
        // Stops in the frame in which the load comes. 2000 frames are 40 s, more than the longest
        // wait of 35 s, so running out means that no reload happened.
        for (int frame = 0; frame < 2000 && loadTimes.size() == loads; ++frame) Engine::Frame(0.02);
        ASSERT_EQ(loadTimes.size(), loads + 1) << "no reload after failure " << failure;
    }
    std::vector<double> waits;
    for (std::size_t i = 1; i < loadTimes.size(); ++i)
        waits.push_back(std::round((loadTimes[i] - loadTimes[i - 1]) * 100) / 100);
    // The wait grows by 5 s with each failure and stops at 35, which the seventh and eighth both
    // get. The rounding to hundredths above allows an exact comparison.
    EXPECT_EQ(waits, (std::vector<double>{5, 10, 15, 20, 25, 30, 35, 35}));

    // A loaded ad clears the count, so the next failure would start again from the shortest wait.
    ads->events().interstitialAdReady.Emit();
    EXPECT_EQ(manager->waitFailTime, 0);
}

TEST_F(AdsManagerTest, LoadedInterstitialReportsItsLoadTime) {
    Run(3);  // loaded at 1 s, ready at game clock 3
    std::size_t before = RecordCount();
    ads->events().interstitialAdReady.Emit();
    // The load was stamped at 1 and the clock reads 3.02, taken as 3, so the reported time is 2.
    EXPECT_EQ(Events(before), (std::vector<std::string>{"InterstitialAdLoadedEvent",
                                                        "InterstitialAdLoadedEvent_TimeLoad_2"}));
}

TEST_F(AdsManagerTest, BannerLoadFailuresBackOffOnGameTime) {
    std::vector<double> loadTimes;
    ads->onLoadBanner = [&] { loadTimes.push_back(Time::time); };
    Run(2);
    ASSERT_EQ(loadTimes.size(), 1u);
    for (int failure = 0; failure < 7; ++failure) {
        std::size_t loads = loadTimes.size();
        ads->events().bannerAdLoadFailed.Emit(AdError{});
        // 4000 frames are 80 s, enough for the longest wait of 64 s.
        for (int frame = 0; frame < 4000 && loadTimes.size() == loads; ++frame) Engine::Frame(0.02);
        ASSERT_EQ(loadTimes.size(), loads + 1);
    }
    std::vector<double> waits;
    for (std::size_t i = 1; i < loadTimes.size(); ++i)
        waits.push_back(std::round((loadTimes[i] - loadTimes[i - 1]) * 100) / 100);
    // The wait doubles with each failure, from 2 up to 64 = 2 to the power of 6. The seventh
    // failure would give 128 and is held at 64.
    EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(Events().back(), "BannerAdLoadFailedEvent");

    // A loaded banner starts the count again.
    ads->events().bannerAdLoaded.Emit();
    EXPECT_EQ(manager->bannerRetryAttempt, 0);
    EXPECT_EQ(Events().back(), "BannerAdLoadedEvent");
    // Also leaves a retry pending, due after 2 s of game time, for the check below.
    ads->events().bannerAdLoadFailed.Emit(AdError{});
    EXPECT_EQ(manager->bannerRetryAttempt, 1);

    // The retry is game time: with the clock stopped it never comes.
    Time::timeScale = 0;
    std::size_t loads = loadTimes.size();
    // Ten seconds of real time would be five times the 2 s wait if the retry followed that clock.
    Run(10);
    EXPECT_EQ(loadTimes.size(), loads);
}

TEST_F(AdsManagerTest, BannerSwitchedOffIsNeverLoadedNorShown) {
    // Switched off before the 2 s mark, when the controller decides whether to load the banner.
    config->banner_enable = 0;
    Run(2);
    EXPECT_TRUE(Debug::HasLine("hide banner"));
    EXPECT_EQ(ads->Count("LoadBanner"), 0);
    manager->ShowBanner();
    EXPECT_EQ(ads->Count("DisplayBanner"), 0);
    // The switch is read at each ShowBanner call, so turning it back on works without a restart.
    config->banner_enable = 1;
    manager->ShowBanner();
    EXPECT_EQ(ads->Count("DisplayBanner"), 1);
    EXPECT_EQ(ads->Count("LoadBanner"), 0) << "ShowBanner only displays";
    manager->HideBanner();
    EXPECT_FALSE(ads->bannerDisplayed);
}

TEST_F(AdsManagerTest, AppPauseReachesTheService) {
    Engine::ApplicationPause(true);
    Engine::ApplicationPause(false);
    EXPECT_EQ(ads->Count("OnApplicationPause(true)"), 1);
    EXPECT_EQ(ads->Count("OnApplicationPause(false)"), 1);
}

// Rewarded videos -----------------------------------------------------------------------------

TEST_F(AdsManagerTest, RewardReachesTheCallerAfterPointThreeSecondsOfRealTime) {
    ads->rewardedAvailable = true;
    manager->ShowRewardVideo(Counter(), "ra_hint");
    EXPECT_EQ(ads->Count("ShowRewardedVideo"), 1);
    ads->events().rewardedVideoAdOpened.Emit();
    Time::timeScale = 0;  // the game is frozen while the video covers it
    // Time alone grants nothing: the continuation needs the rewarded event.
    Run(2);
    EXPECT_EQ(continued, 0);

    std::size_t before = RecordCount();
    ads->events().rewardedVideoAdRewarded.Emit(AdPlacement{});
    // The analytics and the end of the pause come at once with the reward; only the caller's
    // continuation is delayed.
    EXPECT_EQ(Events(before),
              (std::vector<std::string>{"ad_status(_ads_reward,ra_hint,_succeed,_yes)",
                                        "RewardedVideoAdRewardedEvent",
                                        "RewardedVideoAdRewardedEvent_ra_hint"}));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"Pause(true)", "Pause(false)"}));
    EXPECT_FALSE(manager->doneAdsInterval) << "a watched video holds interstitials back";
    // 0.28 s is 14 frames; the fifteenth, run below, completes the 0.3 s.
    Run(0.28);
    EXPECT_EQ(continued, 0);
    Run(0.02);
    EXPECT_EQ(continued, 1);
    ads->events().rewardedVideoAdClosed.Emit();
    Run(1);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(link.calls.size(), 2u) << "a close after the reward adds nothing";

    ads->interstitialReady = true;
    Debug::ClearLines();
    manager->ShowAdUnit([] {}, "fa_next_level", false);
    EXPECT_TRUE(Debug::HasLine("miss time"));
    // The interval the reward began runs out like any other: interstitials come back.
    Run(config->ads_interval + 0.1);
    EXPECT_TRUE(manager->doneAdsInterval);
}

struct UnavailableCase {
    const char* name;
    bool online;
    std::vector<std::string> events;
};
// The case's name, not a dump of its bytes, in test listings.
void PrintTo(const UnavailableCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardUnavailable : public AdsManagerTest,
                          public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(RewardUnavailable, ShowsTheToastAndNeverGrantsTheReward) {
    // The network only changes what analytics hears. The player gets the same toast in both cases.
    device->internetReachable = GetParam().online;
    std::size_t before = RecordCount();
    manager->ShowRewardVideo(Counter(), "ra_hint_mode_delete");
    EXPECT_EQ(device->toasts, (std::vector<std::string>{"No internet connection!"}));
    EXPECT_EQ(Events(before), GetParam().events);
    // The placement is stored even though no video could be shown.
    EXPECT_EQ(AdsManager::rewardAdsPosition, "ra_hint_mode_delete");
    EXPECT_EQ(ads->Count("ShowRewardedVideo"), 0);
    // Well past the 0.3 s reward delay, so a continuation queued by mistake would have run by now.
    Run(5);
    EXPECT_EQ(continued, 0);
}

// Offline, the status ends in _no and the event carrying the placement is left out, as with
// interstitials.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardUnavailable,
    ::testing::Values(
        UnavailableCase{
            "Online",
            true,
            {"RewardedVideoAdNotReady", "ad_status(_ads_reward,ra_hint_mode_delete,_fail,_yes)",
             "RewardedVideoAdNotReady_InternetReady",
             "RewardedVideoAdNotReady_InternetReady_Pos_ra_hint_mode_delete"}},
        UnavailableCase{
            "Offline",
            false,
            {"RewardedVideoAdNotReady", "ad_status(_ads_reward,ra_hint_mode_delete,_fail,_no)",
             "RewardedVideoAdNotReady_InternetNotReady"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, RewardShowFailureLiftsThePauseAndGrantsNothing) {
    ads->rewardedAvailable = true;
    manager->ShowRewardVideo(Counter(), "ra_hint");
    std::size_t before = RecordCount();
    ads->events().rewardedVideoAdShowFailed.Emit(AdError{});
    EXPECT_EQ(Events(before), (std::vector<std::string>{"ad_status(_ads_reward,ra_hint,_fail,_yes)",
                                                        "RewardedVideoAdShowFailedEvent"}));
    // As with a failed interstitial, the pause is lifted although no opened event came before.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"Pause(false)"}));
    Run(5);
    EXPECT_EQ(continued, 0);
    // Neither showing a video nor its failure starts the interstitial interval; only a reward
    // does.
    EXPECT_TRUE(manager->doneAdsInterval);
}

TEST_F(AdsManagerTest, VideoClosedWithoutRewardLiftsThePauseAndGrantsNothing) {
    ads->rewardedAvailable = true;
    manager->ShowRewardVideo(Counter(), "ra_hint");
    std::size_t before = RecordCount();
    ads->events().rewardedVideoAdOpened.Emit();
    ads->events().rewardedVideoAdStarted.Emit();
    ads->events().rewardedVideoAdClosed.Emit();
    EXPECT_EQ(link.calls, (std::vector<std::string>{"Pause(true)", "Pause(false)"}));
    // Opening, starting and closing a video record nothing by themselves.
    EXPECT_TRUE(Events(before).empty());
    Run(5);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(manager->doneAdsInterval);
}

TEST_F(AdsManagerTest, EachShownVideoOverwritesTheStoredContinuation) {
    int first = 0, second = 0;
    ads->rewardedAvailable = true;
    manager->ShowRewardVideo([&] { ++first; }, "ra_hint");
    // The first video gets neither a reward nor a close, so its continuation is still stored when
    // the second request arrives.
    ads->rewardedAvailable = true;
    manager->ShowRewardVideo([&] { ++second; }, "ra_hint");
    ads->events().rewardedVideoAdRewarded.Emit(AdPlacement{});
    Run(0.5);
    // There is one slot, not a queue: the reward goes to the latest caller and the earlier one is
    // dropped.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, RewardForAControllerDestroyedMidWaitIsDropped) {
    ads->rewardedAvailable = true;
    manager->ShowRewardVideo(Counter(), "ra_hint");
    ads->events().rewardedVideoAdRewarded.Emit(AdPlacement{});
    // Destroyed inside the 0.3 s delay, after the reward was reported but before the caller was
    // told.
    GameObject::Destroy(manager->gameObject());
    Run(1);
    EXPECT_EQ(continued, 0);
    ads->events().rewardedVideoAdRewarded.Emit(AdPlacement{});  // nobody listens any more
    // The controller has taken its handler off the service, so an event that comes after it is
    // gone cannot reach a destroyed object.
    EXPECT_EQ(ads->events().rewardedVideoAdRewarded.HandlerCount(), 0u);
}

}  // namespace
