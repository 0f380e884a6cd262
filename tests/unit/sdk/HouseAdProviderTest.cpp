/*
 * Drives HouseAdProvider through simulated frames of 0.02 s and checks what it reports and when.
 * Make builds the provider from `settings`, subscribes the listener and calls Init, so a test
 * changes `settings` first and reads `heard` afterwards. `online` may also change later, because
 * the provider asks for it through a callback. Run moves the clock, and the notifications come out
 * of those frames, not out of the call that caused them. Many waits stop just before a deadline
 * and then step just past it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sdk/ads/HouseAdProvider.h"

namespace {

// Subscribes to all sixteen notifications and writes down their names with the real time.
class Listener final : public Component {};

class HouseAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Debug::SetEcho(false);
        settings.loadLatency = 1.0;
        settings.closeCountdown = 3;
        settings.rewardedDuration = 5;
        listener = GameObject::Create("Listener")->AddComponent<Listener>();
    }
    void TearDown() override {
        // The provider is destroyed first, while the engine state and the listener it was used
        // with still stand.
        provider.reset();
        Engine::ResetForTests();
        Debug::SetEcho(true);
    }

    HouseAdProvider& Make() {
        provider = std::make_unique<HouseAdProvider>(settings, [this] { return online; });
        AdEvents& e = provider->events();
        // Each handler keeps its own copy of the name, since the argument is gone by the time an
        // event fires.
        auto note = [this](std::string name) { return [this, name] { heard.push_back(name); }; };
        e.rewardedVideoAdOpened.Subscribe(*listener, note("rewarded opened"));
        e.rewardedVideoAdClosed.Subscribe(*listener, note("rewarded closed"));
        e.rewardedVideoAvailabilityChanged.Subscribe(
            *listener, [this](bool a) { heard.push_back(a ? "available" : "unavailable"); });
        e.rewardedVideoAdStarted.Subscribe(*listener, note("rewarded started"));
        e.rewardedVideoAdEnded.Subscribe(*listener, note("rewarded ended"));
        e.rewardedVideoAdRewarded.Subscribe(
            *listener, [this](const AdPlacement&) { heard.push_back("rewarded"); });
        e.rewardedVideoAdShowFailed.Subscribe(
            *listener, [this](const AdError&) { heard.push_back("rewarded show failed"); });
        e.interstitialAdReady.Subscribe(*listener, note("ready"));
        e.interstitialAdLoadFailed.Subscribe(*listener, [this](const AdError& err) {
            heard.push_back("load failed: " + err.description);
        });
        e.interstitialAdShowSucceeded.Subscribe(*listener, note("show succeeded"));
        e.interstitialAdShowFailed.Subscribe(
            *listener, [this](const AdError&) { heard.push_back("show failed"); });
        e.interstitialAdClicked.Subscribe(*listener, note("clicked"));
        e.interstitialAdOpened.Subscribe(*listener, note("opened"));
        e.interstitialAdClosed.Subscribe(*listener, note("closed"));
        e.bannerAdLoadFailed.Subscribe(
            *listener, [this](const AdError&) { heard.push_back("banner failed"); });
        e.bannerAdLoaded.Subscribe(*listener, note("banner loaded"));
        // Init comes after the subscriptions so that nothing it sets off is missed. It also begins
        // a rewarded video load, which is why "available" turns up in tests that never ask for a
        // video.
        provider->Init("5d2e9c1a", {"rewardedvideo", "interstitial", "banner"});
        return *provider;
    }
    static void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame count. A quotient such as 0.98 / 0.02 may come
        // out slightly under 49, and the bare cast would then run 48 frames.
        for (int frames = static_cast<int>(seconds / 0.02 + 0.5); frames > 0; --frames)
            Engine::Frame(0.02);
    }
    // Loads an interstitial and waits for its answer.
    void LoadAndWait() {
        provider->LoadInterstitial();
        // 51 frames, one more than the latency of one second needs.
        Run(1.02);
    }

    ServiceSettings::Ads settings;
    bool online = true;
    Listener* listener = nullptr;
    std::unique_ptr<HouseAdProvider> provider;
    std::vector<std::string> heard;
};

TEST_F(HouseAdProviderTest, LoadAnswersAfterTheLatencyOfRealTime) {
    HouseAdProvider& ads = Make();
    // With the game clock stopped, only real time can bring the answer.
    Time::timeScale = 0;
    ads.LoadInterstitial();
    EXPECT_TRUE(heard.empty()) << "never from inside the call";
    Run(0.98);
    EXPECT_FALSE(ads.IsInterstitialReady());
    // 49 frames have run so far; two more make 1.02 s, which is past the latency of 1 s.
    Run(0.04);
    EXPECT_TRUE(ads.IsInterstitialReady());
    // The "available" answers the rewarded load begun by Init, not the interstitial load.
    EXPECT_EQ(heard, (std::vector<std::string>{"ready", "available"}));
}

// One combination of rates and network, with the notification it must lead to. Rates of exactly 0
// or 1 leave nothing to chance.
struct LoadCase {
    const char* name;
    double fillRate, loadFailureRate;
    bool online;
    const char* heard;
};
// The case's name, not a dump of its bytes, in test listings.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class HouseAdLoads : public HouseAdProviderTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(HouseAdLoads, SettingsForceTheOutcome) {
    const LoadCase& c = GetParam();
    settings.fillRate = c.fillRate;
    settings.loadFailureRate = c.loadFailureRate;
    online = c.online;
    HouseAdProvider& ads = Make();
    for (int i = 0; i < 5; ++i) {
        heard.clear();
        LoadAndWait();
        // Counts a single entry instead of comparing the whole list, because rewarded video
        // notifications land in the same list.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), c.heard), 1) << "load " << i;
        if (ads.IsInterstitialReady()) {
            ads.ShowInterstitial();
            // Four seconds outlast the countdown of 3, so the card closes by itself before the
            // next load.
            Run(4);
        }
    }
    // Rewarded loads obey the same rates and network. The std::string makes this a comparison of
    // text, not of addresses.
    EXPECT_EQ(ads.IsRewardedVideoAvailable(), c.heard == std::string("ready"));
}

// Each failing row has one cause: "AlwaysFails" keeps the fill rate at 1, and "Offline" keeps both
// rates favourable. GoogleTest accepts only letters, digits and underscores in the generated
// names, so the case names keep to those.
INSTANTIATE_TEST_SUITE_P(Table, HouseAdLoads,
                         ::testing::Values(LoadCase{"AlwaysFills", 1, 0, true, "ready"},
                                           LoadCase{"NeverFills", 0, 0, true,
                                                    "load failed: no house ad to fill the request"},
                                           LoadCase{"AlwaysFails", 1, 1, true,
                                                    "load failed: the house ad failed to load"},
                                           LoadCase{"Offline", 1, 0, false,
                                                    "load failed: no internet connection"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdProviderTest, InterstitialWithoutAViewClosesAfterItsCountdown) {
    HouseAdProvider& ads = Make();
    LoadAndWait();
    heard.clear();
    ads.ShowInterstitial();
    EXPECT_EQ(ads.card(), HouseAdProvider::Card::Interstitial);
    EXPECT_FALSE(ads.IsInterstitialReady()) << "an ad is shown once";
    Engine::Frame(0.02);
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "show succeeded"}));
    // 1 + 147 frames make 2.96 s, just short of the countdown of 3; the three frames after the
    // check reach 3.02 s.
    Run(2.94);
    EXPECT_EQ(heard.size(), 2u);
    Run(0.06);
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_EQ(ads.card(), HouseAdProvider::Card::None);
}

TEST_F(HouseAdProviderTest, InterstitialWithAViewWaitsForTheCloseButton) {
    HouseAdProvider& ads = Make();
    ads.SetViewAttached(true);
    LoadAndWait();
    ads.ShowInterstitial();
    Run(1);
    EXPECT_FALSE(ads.CanClose());
    // The tolerance is one frame and a half, so the exact frame on which the countdown starts does
    // not matter.
    EXPECT_NEAR(ads.CountdownLeft(), 2.0, 0.03);
    ads.CloseCard();  // too early: ignored
    ads.ClickCard();
    // Far beyond the countdown. Had the early close been remembered, or had the click closed the
    // card, it would be gone by now.
    Run(10);
    EXPECT_EQ(ads.card(), HouseAdProvider::Card::Interstitial);
    EXPECT_TRUE(ads.CanClose());
    heard.clear();
    ads.CloseCard();
    Engine::Frame(0.02);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
}

TEST_F(HouseAdProviderTest, AutoCloseEndsTheCardEvenWithAView) {
    settings.autoClose = 4;
    HouseAdProvider& ads = Make();
    ads.SetViewAttached(true);
    LoadAndWait();
    ads.ShowInterstitial();
    // 195 frames are 3.9 s, just before the limit of 4; ten more carry the clock to 4.1 s.
    Run(3.9);
    EXPECT_EQ(ads.card(), HouseAdProvider::Card::Interstitial);
    Run(0.2);
    EXPECT_EQ(ads.card(), HouseAdProvider::Card::None);
}

TEST_F(HouseAdProviderTest, ShowFailuresAreNotifiedNotThrown) {
    settings.showFailureRate = 1;
    HouseAdProvider& ads = Make();
    ads.ShowInterstitial();  // nothing loaded
    LoadAndWait();
    // Drops the failure reported for the first call, so the list below shows the second call
    // alone.
    heard.clear();
    ads.ShowInterstitial();
    Run(0.02);
    EXPECT_EQ(heard, (std::vector<std::string>{"show failed"}));
    // A failed show still uses up the loaded ad.
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_EQ(ads.card(), HouseAdProvider::Card::None);
}

TEST_F(HouseAdProviderTest, RewardedCountdownGrantsTheRewardAndLoadsTheNext) {
    HouseAdProvider& ads = Make();
    Run(1.02);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    heard.clear();
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // 4.9 of the 5 seconds. The "available" in this list is the next video, which loads while the
    // current one is still on screen.
    Run(4.9);
    EXPECT_EQ(heard, (std::vector<std::string>{"unavailable", "rewarded opened", "rewarded started",
                                               "available"}));
    Run(0.12);
    // Skips the four entries checked above. The order matters: the reward comes before the close.
    EXPECT_EQ(std::vector<std::string>(heard.begin() + 4, heard.end()),
              (std::vector<std::string>{"rewarded ended", "rewarded", "rewarded closed"}));
}

TEST_F(HouseAdProviderTest, SkippedVideoClosesWithoutReward) {
    HouseAdProvider& ads = Make();
    Run(1.02);
    ads.ShowRewardedVideo();
    Run(1);
    // What the opening reported is dropped here, so the list shows only what skipping causes, even
    // over the ten seconds that follow.
    heard.clear();
    ads.CloseCard();
    Run(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded closed"}));
}

TEST_F(HouseAdProviderTest, BannerLoadsAndShowsOnlyWhenDisplayed) {
    settings.bannerFillRate = 1;
    HouseAdProvider& ads = Make();
    ads.LoadBanner();
    // Asking for display before the load has answered is remembered: the banner appears once it is
    // loaded, without a second call.
    ads.DisplayBanner();
    EXPECT_FALSE(ads.bannerVisible());
    Run(1.02);
    EXPECT_EQ(heard.back(), "banner loaded");
    EXPECT_TRUE(ads.bannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(ads.bannerVisible());

    online = false;
    ads.LoadBanner();
    Run(1.02);
    EXPECT_EQ(heard.back(), "banner failed");
    // After a failed load, a request to display has nothing to show.
    ads.DisplayBanner();
    EXPECT_FALSE(ads.bannerVisible());
}

TEST_F(HouseAdProviderTest, RewardedRetriesUntilTheNetworkIsBack) {
    online = false;
    settings.rewardedRetry = 10;
    HouseAdProvider& ads = Make();
    // The load begun by Init is refused at about 1 s, which puts the next attempt ten seconds
    // later.
    Run(5);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    online = true;
    Run(7.1);  // the retry at 11 s, answered at 12 s
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(HouseAdProviderTest, HandlersOfADestroyedSubscriberAreDropped) {
    HouseAdProvider& ads = Make();
    GameObject::Destroy(listener->gameObject());
    // The frame lets the destruction take effect before anything is notified.
    Engine::Frame(0.02);
    LoadAndWait();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ads.events().interstitialAdReady.HandlerCount(), 0u);
}

}  // namespace
