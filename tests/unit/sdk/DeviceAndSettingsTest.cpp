#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/device/DesktopDevice.h"
#include "platform/sdk/device/InstallId.h"
#include "platform/sdk/device/LocalDateTime.h"
#include "unit/core/EngineTest.h"
#include "unit/store/TempFolder.h"

namespace {

class QuietTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Debug::SetEcho(false);
        Debug::ClearLines();
    }
    void TearDown() override {
        Engine::ResetForTests();
        Debug::SetEcho(true);
    }
};

using SettingsTest = QuietTest;

TEST_F(SettingsTest, ShippedExampleReadsWithoutComplaint) {
    std::filesystem::path example = Resources::FindFile("settings.example.json");
    ASSERT_FALSE(example.empty());
    std::string error;
    ServiceSettings s = ServiceSettings::Load(example, error);
    EXPECT_EQ(error, "");
    ServiceSettings defaults;
    EXPECT_EQ(s.ads.appKey, defaults.ads.appKey) << "the example shows the built-in key";
    EXPECT_EQ(s.ads.fillRate, defaults.ads.fillRate);
    EXPECT_EQ(s.analytics.batchSize, defaults.analytics.batchSize);
}

TEST_F(SettingsTest, ReadsWhatIsGivenAndKeepsTheRest) {
    std::string error;
    ServiceSettings s = ServiceSettings::FromJsonText(
        R"({"appId": "org.example", "internet": "offline", "renderer": "opengles2",
            "ads": {"fillRate": 0, "showFailureRate": 1, "appKey": "0a1b2c3d"},
            "analytics": {"collectorUrl": "http://127.0.0.1:9/c", "batchSize": 5},
            "rate": {"url": "https://example.com/riddlebox"}})",
        error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.appId, "org.example");
    EXPECT_EQ(s.internet, "offline");
    EXPECT_EQ(s.renderer, "opengles2");
    EXPECT_EQ(ServiceSettings{}.renderer, "auto");
    EXPECT_EQ(s.ads.fillRate, 0);
    EXPECT_EQ(s.ads.showFailureRate, 1);
    EXPECT_EQ(s.ads.appKey, "0a1b2c3d");
    EXPECT_EQ(s.ads.loadLatency, ServiceSettings{}.ads.loadLatency);
    EXPECT_EQ(s.analytics.batchSize, 5);
    EXPECT_EQ(s.rate.url, "https://example.com/riddlebox");
}

TEST_F(SettingsTest, BadInputNamesTheProblemAndKeepsDefaults) {
    struct Case {
        const char* text;
        const char* problem;  // part of the error
    };
    const Case cases[] = {
        {"{ \"ads\": ", "line 1"},
        {"[1, 2]", "expected a JSON object"},
        {R"({"ads": {"fillRate": "all"}})", "ads.fillRate: expected a number"},
        {R"({"ads": {"fillRate": 1.5}})", "ads.fillRate: expected a number from 0 to 1"},
        {R"({"ads": {"appKey": "ABCDEF12"}})", "ads.appKey: expected 8 lowercase hexadecimal"},
        {R"({"internet": "sometimes"})", "internet: expected"},
        {R"({"renderer": "Open GL"})", "renderer: expected \"auto\""},
        {R"({"renderer": ""})", "renderer: expected"},
        {R"({"renderer": true})", "renderer: expected"},
        {R"({"analytics": {"batchSize": 0}})", "analytics.batchSize"},
        {R"({"ads": 3})", "ads: expected an object"},
        // Handed to the system's URL opener: a web page, nothing it would run or read locally.
        {R"({"rate": {"url": "file:///etc/passwd"}})", "rate.url: expected an http"},
        {R"({"rate": {"url": "smb://share/setup.exe"}})", "rate.url: expected an http"},
    };
    for (const Case& c : cases) {
        std::string error;
        ServiceSettings s = ServiceSettings::FromJsonText(c.text, error);
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(s.ads.fillRate, 1.0) << c.text;
        EXPECT_EQ(s.ads.appKey, ServiceSettings{}.ads.appKey) << c.text;
    }
    std::string error;
    ServiceSettings::Load("/nonexistent/settings.json", error);
    EXPECT_EQ(error, "cannot be read: No such file or directory");
}

TEST_F(SettingsTest, EveryBadKeyIsItsOwnLineAndAForgedAppIdIsRefused) {
    LogCapture log;
    std::string error;
    ServiceSettings s = ServiceSettings::FromJsonText(
        R"({"appId": "com.x\nopen url http://evil", "ads": {"fillRate": 1e400}})", error);
    EXPECT_NE(error.find("number overflow parsing '1e400'"), std::string::npos) << error;
    error.clear();
    s = ServiceSettings::FromJsonText(R"({"appId": "com.x\nopen url http://evil",
        "ads": {"fillRate": "x", "seed": -1, "loadLatency": 0.25}, "internet": 3})",
                                      error);
    EXPECT_EQ(s.appId, ServiceSettings{}.appId);
    EXPECT_EQ(s.ads.loadLatency, 0.25);
    ASSERT_EQ(log.Lines().size(), 5u) << log.All();
    for (const char* key :
         {"appId: expected an application id", "ads.fillRate", "ads.seed", "internet"})
        EXPECT_NE(log.All().find(key), std::string::npos) << key << "\n" << log.All();
    for (const char* id : {"com.riddlebox.puzzle", "a.b_2", "Org.Example"}) {
        ServiceSettings::FromJsonText(std::string(R"({"appId": ")") + id + "\"}", error);
        EXPECT_EQ(error, "") << id;
    }
    for (const char* id : {"", "com..x", ".com", "com.", "1com.x", "com.x y", "com/x"}) {
        ServiceSettings::FromJsonText(std::string(R"({"appId": ")") + id + "\"}", error);
        EXPECT_NE(error, "") << id;
    }
}

TEST_F(SettingsTest, OneBadKeyDoesNotCostTheOthers) {
    std::string error;
    ServiceSettings s =
        ServiceSettings::FromJsonText(R"({"ads": {"fillRate": "x", "loadLatency": 0.25}})", error);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(s.ads.loadLatency, 0.25);
}

using LocalDateTimeTest = QuietTest;

TEST_F(LocalDateTimeTest, TextAndBack) {
    auto when = LocalDateTime::Parse("2024-03-09 17:05:59");
    ASSERT_TRUE(when);
    EXPECT_EQ(LocalDateTime::Format(*when), "2024-03-09 17:05:59");
    auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    EXPECT_EQ(LocalDateTime::Parse(LocalDateTime::Format(now)), now);
    for (const char* bad : {"", "2024-02-30 10:00:00", "2024-13-01 10:00:00", "2024-3-9 17:05:59",
                            "2024-03-09T17:05:59", "yesterday", "2024-03-09 17:05:59 ",
                            "9999-12-31 23:59:59", "2262-06-01 00:00:00"})
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
}

// Past 2038, where a 32-bit time_t (the browser build) ends, and across leap days and centuries.
TEST_F(LocalDateTimeTest, FarDatesRoundTripWithoutWrapping) {
    for (const char* text : {"2038-01-19 03:14:08", "2040-02-29 23:59:59", "2099-12-31 12:00:00",
                             "2100-03-01 00:00:00", "2260-06-01 08:30:00", "1969-12-31 23:59:59",
                             "1900-01-01 00:00:00"}) {
        auto when = LocalDateTime::Parse(text);
        ASSERT_TRUE(when) << text;
        EXPECT_EQ(LocalDateTime::Format(*when), text);
    }
    EXPECT_FALSE(LocalDateTime::Parse("2100-02-29 00:00:00"));
    EXPECT_FALSE(LocalDateTime::Parse("2024-03-09 24:00:00"));
    EXPECT_FALSE(LocalDateTime::Parse("2024-03-09 10:60:00"));
    auto day = LocalDateTime::Parse("2050-07-04 10:00:00");
    ASSERT_TRUE(day);
    EXPECT_EQ(LocalDateTime::Local(*day + std::chrono::hours(24)).day, 5);
}

using InstallIdTest = QuietTest;

TEST_F(InstallIdTest, MadeOnceAndKept) {
    TempFolder folder;
    std::string id = InstallId::LoadOrCreate(folder.Path() / "data");
    EXPECT_TRUE(InstallId::IsValid(id));
    EXPECT_EQ(InstallId::LoadOrCreate(folder.Path() / "data"), id);
    EXPECT_NE(InstallId::LoadOrCreate(folder.Path() / "other"), id);
}

TEST_F(InstallIdTest, DamagedFileGetsANewId) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"not an id", [](const auto& file) { TempFolder::Write(file, "not an id\n"); }},
        {"a link to itself", [](const auto& file) { std::filesystem::create_symlink(file, file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        Debug::ClearLines();
        c.make(folder.Path() / "install_id");
        std::string id = InstallId::LoadOrCreate(folder.Path());
        EXPECT_TRUE(InstallId::IsValid(id));
        ASSERT_EQ(Debug::Lines().size(), 1u);
        EXPECT_NE(Debug::Lines()[0].find("was damaged; made a new one"), std::string::npos);
        EXPECT_EQ(InstallId::LoadOrCreate(folder.Path()), id);
    }
}

TEST_F(InstallIdTest, WithoutAFolderNothingIsWritten) {
    EXPECT_TRUE(InstallId::IsValid(InstallId::LoadOrCreate({})));
}

using DesktopDeviceTest = QuietTest;

TEST_F(DesktopDeviceTest, ReachabilityIsForcedOrAssumedInHeadlessRuns) {
    struct Case {
        bool headless, offline;
        const char* internet;
        bool reachable;
    };
    const Case cases[] = {{true, false, "auto", true},
                          {true, true, "auto", false},
                          {true, false, "offline", false},
                          {false, true, "online", false},
                          {false, false, "online", true}};
    for (const Case& c : cases) {
        DesktopDevice device(
            {.headless = c.headless, .offline = c.offline, .internet = c.internet});
        EXPECT_EQ(device.IsInternetReachable(), c.reachable)
            << c.headless << c.offline << c.internet;
    }
}

TEST_F(DesktopDeviceTest, HeadlessDeviceSpeaksOnTheConsole) {
    DesktopDevice device({.headless = true, .appId = "com.example", .installId = "id"});
    std::vector<std::string> toasts;
    device.SetToastPresenter([&](const std::string& m) { toasts.push_back(m); });
    device.Vibrate(25);
    device.Vibrate({0, 100, 50, 200}, -1);
    device.ShowToast("No internet connection!");
    EXPECT_TRUE(device.OpenURL("market://details?id=com.example"));
    // A store URL from the settings is logged without its credentials and tokens.
    EXPECT_TRUE(device.OpenURL("https://me:pw@example.com/app?token=SECRET"));
    EXPECT_EQ(Debug::Lines(),
              (std::vector<std::string>{"vibrate 25 ms", "vibrate pattern 0,100,50,200 repeat -1",
                                        "toast: No internet connection!",
                                        "open url market://details?id=***",
                                        "open url https://***@example.com/app?token=***"}));
    EXPECT_EQ(toasts, (std::vector<std::string>{"No internet connection!"}));
    EXPECT_EQ(device.AppIdentifier(), "com.example");
    EXPECT_EQ(device.DeviceUniqueIdentifier(), "id");
    // A repeating pattern of zeros must not hold the frame.
    device.Vibrate({0, 0}, 0);
    Engine::Frame(0.02);
}

TEST_F(DesktopDeviceTest, StorePageIsTheSettingOrTheWebPageOfTheApp) {
    DesktopDevice given(
        {.headless = true, .appId = "com.example", .storePageUrl = "https://x.test/a"});
    EXPECT_EQ(given.StorePageURL(), "https://x.test/a");
    DesktopDevice derived({.headless = true, .appId = "com.example"});
    EXPECT_EQ(derived.StorePageURL(), "https://play.google.com/store/apps/details?id=com.example");
}

TEST_F(DesktopDeviceTest, QuitAsksTheLoopToEnd) {
    DesktopDevice device({.headless = true});
    device.Quit();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(DesktopDeviceTest, FixedClockMovesOnWithRealTime) {
    DesktopDevice device(
        {.headless = true, .clockStart = LocalDateTime::Parse("2024-12-31 23:59:50")});
    Engine::Frame(0.02);
    for (int i = 0; i < 500; ++i) Engine::Frame(0.02);
    EXPECT_EQ(LocalDateTime::Format(device.Now()), "2025-01-01 00:00:00");
}

}  // namespace
