/*
 * Installs the desktop services as a run of the program does and checks which classes end up
 * behind Services, what the settings file changes in them, and what happens when that file is bad.
 * The fixture points the data folder at a temporary folder, so the settings, the install id and
 * the analytics log stay inside it. Engine and DataFolder are global state, which is why they are
 * reset around each test. The last test drives frames by hand and follows one advertisement from
 * its load to the lines in the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ServicesSetup.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/ads/HouseAdProvider.h"
#include "platform/sdk/analytics/AnalyticsJournal.h"
#include "platform/sdk/analytics/QueuedAnalytics.h"
#include "platform/sdk/device/DesktopDevice.h"
#include "platform/sdk/remote/CurlRemoteConfig.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/AppServiceLink.h"
#include "services/RemoteConfigControl.h"
#include "services/TrackerController.h"
#include "unit/store/TempFolder.h"

namespace {

// What a headless run tells the services unless a test says otherwise.
struct Options {
    bool headless = true;
    bool offline = false;
    std::string settingsFile;
};

// Shares its name with the function under test; the leading :: picks the global one. The launch
// values are passed by position, so their order must match the fields of ServicesLaunch.
bool InstallServices(const Options& o) {
    return ::InstallServices(ServicesLaunch{o.headless, o.offline, o.settingsFile});
}

class ServicesSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset here as well as in TearDown, so that services or objects left by a test outside
        // this fixture cannot leak in.
        Engine::ResetForTests();
        Debug::SetEcho(false);
        DataFolder::Set(folder.Path());
    }
    void TearDown() override {
        Engine::ResetForTests();
        // TearDown runs before the folder member is destroyed, so the global path is cleared while
        // the folder still exists.
        DataFolder::Set({});
        Debug::SetEcho(true);
    }
    // Returns the path of the written file, ready for Options::settingsFile. A second call in a
    // test overwrites the first file.
    std::string Settings(const std::string& json) {
        std::filesystem::path file = folder.Path() / "settings.json";
        TempFolder::Write(file, json);
        return file.string();
    }
    // Simulates time in steps of 0.02 s, so Run(2.5) is 125 frames. Adding 0.5 rounds to the
    // nearest count; plain truncation could lose a frame when the division lands just below a
    // whole number.
    static void Run(double seconds) {
        for (int frames = static_cast<int>(seconds / 0.02 + 0.5); frames > 0; --frames) {
            // Background jobs finish before the clock moves on, so the frame in which their
            // results show up does not depend on thread timing.
            MainThreadQueue::WaitForOutstandingJobs();
            Engine::Frame(0.02);
        }
    }
    TempFolder folder;
};

TEST_F(ServicesSetupTest, InstallsTheDesktopServicesFromTheOptions) {
    ASSERT_TRUE(InstallServices(Options{
        .offline = true,
        .settingsFile = Settings(R"({"appId": "org.example", "ads": {"appKey": "00aa11bb"}})")}));
    // The Services accessors return interfaces, so the casts are what reveals the installed class.
    EXPECT_NE(dynamic_cast<HouseAdProvider*>(&Services::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<CurlRemoteConfig*>(&Services::RemoteConfig()), nullptr);
    EXPECT_NE(dynamic_cast<QueuedAnalytics*>(&Services::Analytics()), nullptr);
    ASSERT_NE(dynamic_cast<DesktopDevice*>(&Services::Device()), nullptr);
    EXPECT_FALSE(Services::Device().IsInternetReachable());
    EXPECT_EQ(Services::Device().AppIdentifier(), "org.example");
    EXPECT_EQ(Services::Settings().ads.appKey, "00aa11bb");
    // A manager made on its own, with no game object and no frame, already holds the key from the
    // installed settings.
    EXPECT_EQ(AdsManager().adsID, "00aa11bb");
    std::string id = Services::Device().DeviceUniqueIdentifier();
    // The file holds the id followed by a newline, so the comparison needs the newline too.
    EXPECT_EQ(TempFolder::Read(folder.Path() / "install_id"), id + "\n");
    auto* remote = dynamic_cast<CurlRemoteConfig*>(&Services::RemoteConfig());
    // These settings name no remote address, and the configuration is then read from a local file
    // of defaults.
    EXPECT_TRUE(remote->url().starts_with("file://")) << remote->url();
    EXPECT_TRUE(remote->url().ends_with("/remote_config_defaults.json"));
}

TEST_F(ServicesSetupTest, BadSettingsFileIsReportedAndTheDefaultsServe) {
    // False reports the problem only; the services are installed all the same, as the next two
    // lines show.
    EXPECT_FALSE(InstallServices(Options{.settingsFile = Settings("{ nope")}));
    EXPECT_NE(dynamic_cast<HouseAdProvider*>(&Services::Ads()), nullptr);
    EXPECT_EQ(Services::Settings().ads.fillRate, 1.0);
    // This text is valid JSON with a bad value, and it fails the same way as text that cannot be
    // parsed.
    EXPECT_FALSE(InstallServices(Options{.settingsFile = Settings(R"({"clock": "soon"})")}));
}

// The whole road of an interstitial on the desktop services, as a headless run takes it: the
// start-up load, a request, the card closing by itself, and the events in the analytics log.
TEST_F(ServicesSetupTest, InterstitialRequestedShownAndClosedReachesTheAnalyticsLog) {
    std::filesystem::path log = folder.Path() / "analytics.jsonl";
    // Set before the services are installed, so that nothing recorded during start-up is missed.
    ASSERT_TRUE(AnalyticsJournal::SetLogFile(log));
    ASSERT_TRUE(InstallServices(
        Options{.settingsFile = Settings(R"({"ads": {"fillRate": 1, "loadLatency": 0.5}})")}));
    GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigControl>();
    GameObject::Create("Tracker")->AddComponent<Analytics::TrackerController>();
    AdsManager* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // Two seconds cover the 0.5 s load latency from the settings with room for the configuration
    // to arrive first.
    Run(2);
    ASSERT_TRUE(RemoteConfigControl::instance->isDataFetched);
    ASSERT_TRUE(ads->IsReadyFullAds());

    int continued = 0;
    // The callback is the game's way on after the advertisement, so it must run once and not
    // before the card has closed.
    ads->ShowAdUnit([&] { ++continued; }, "fa_next_level", false);
    Run(1);
    EXPECT_EQ(continued, 0);
    // Together with the first second this makes 3.5 s, just past the countdown; after 1 s the card
    // was still up.
    Run(2.5);  // the close countdown of 3 s
    EXPECT_EQ(continued, 1);
    // Logging to this file ends before it is read back and before its folder goes away.
    AnalyticsJournal::SetLogFile({});

    std::string text = TempFolder::Read(log);
    // Each fragment is searched for separately, so extra events or another order in the log do not
    // fail the test.
    for (
        const char* expected :
        {R"("kind":"user_id")", R"("name":"InterstitialAdLoadedEvent")",
         R"("name":"InterstitialAd_Show_Time_1")",
         R"("name":"ad_status","params":[["action_name","_force_ads"],["status_Ad_position","fa_next_level"],["status_result","_succeed"],["status_internet","_yes"]])",
         R"("name":"InterstitialAdClosedEvent")",
         R"("name":"InterstitialAdClosedEvent_fa_next_level")"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
}

}  // namespace
