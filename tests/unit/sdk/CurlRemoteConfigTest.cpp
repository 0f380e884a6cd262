#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/net/FileUrl.h"
#include "platform/sdk/net/RedactUrl.h"
#include "platform/sdk/remote/CurlRemoteConfig.h"
#include "unit/core/EngineTest.h"
#include "unit/sdk/LoopbackServer.h"
#include "unit/services/RemoteDefaults.h"
#include "unit/store/TempFolder.h"

namespace {
using namespace std::chrono_literals;

class CurlRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Debug::SetEcho(false);
        auto& s = loopback.server();
        s.Get("/ok", [this](const httplib::Request&, httplib::Response& r) {
            loopback.Hit();
            r.set_content(R"({"level_noads": 2.9, "ads_interval": 45, "fullads_enable": 0})",
                          "application/json");
        });
        s.Get("/500", [this](const httplib::Request&, httplib::Response& r) {
            loopback.Hit();
            r.status = 500;
            r.set_content(R"({"level_noads": 9})", "application/json");
        });
        s.Get("/429", [this](const httplib::Request&, httplib::Response& r) {
            loopback.Hit();
            r.status = 429;
            r.set_header("Retry-After", "120");
        });
        s.Get("/garbage", [this](const httplib::Request&, httplib::Response& r) {
            loopback.Hit();
            r.set_content("<html>maintenance</html>", "text/html");
        });
        s.Get("/strings", [this](const httplib::Request&, httplib::Response& r) {
            loopback.Hit();
            r.set_content(
                R"({"level_noads": "2", "ads_interval": 45, "banner_enable": null,
                    "fullads_enable": 1e400, "startapp_enable": true, "imposter_enable": [1]})",
                "application/json");
        });
        s.Get("/429forever", [this](const httplib::Request&, httplib::Response& r) {
            loopback.Hit();
            r.status = 429;
            r.set_header("Retry-After", std::string(400, '9'));
        });
        s.Get("/429year9999", [this](const httplib::Request&, httplib::Response& r) {
            loopback.Hit();
            r.status = 429;
            r.set_header("Retry-After", "Fri, 31 Dec 9999 23:59:59 GMT");
        });
        s.Get("/array", [this](const httplib::Request&, httplib::Response& r) {
            loopback.Hit();
            r.set_content("[1, 2]", "application/json");
        });
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& r) {
            loopback.Hit();
            loopback.Hold();
            r.set_content("{}", "application/json");
        });
        loopback.Start();
    }
    void TearDown() override {
        Engine::ResetForTests();
        Debug::SetEcho(true);
    }

    std::unique_ptr<CurlRemoteConfig> Make(const std::string& url, bool online = true,
                                           double timeout = 0.5) {
        auto config = std::make_unique<CurlRemoteConfig>(CurlRemoteConfig::Options{
            .url = url, .connectTimeout = 1, .timeout = timeout, .isOnline = [online] {
                return online;
            }});
        config->SetDefaults({{"level_noads", 2}, {"banner_enable", 1}});
        return config;
    }

    // Fetches the way the game does and runs frames as the headless loop does; the answer must
    // land on the first frame after the request.
    FetchOutcome FetchAndWait(CurlRemoteConfig& config) {
        std::optional<FetchOutcome> outcome;
        config.Fetch(0s, [&](FetchOutcome o) { outcome = o; });
        MainThreadQueue::WaitForOutstandingJobs();
        Engine::Frame(0.02);
        EXPECT_TRUE(outcome) << "no answer on the frame after the request";
        return outcome.value_or(FetchOutcome::Canceled);
    }

    LoopbackServer loopback;
};

TEST_F(CurlRemoteConfigTest, SuccessBringsTheValuesOnceActivated) {
    auto config = Make(loopback.Url("/ok"));
    EXPECT_EQ(FetchAndWait(*config), FetchOutcome::Completed);
    FetchInfo info = config->Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(info.fetchTime, FetchInfo::Clock::now() - 1min);
    EXPECT_EQ(config->GetDouble("level_noads"), 2) << "defaults hold until activation";
    config->Activate();
    EXPECT_EQ(config->GetDouble("level_noads"), 2.9);
    EXPECT_EQ(config->GetDouble("fullads_enable"), 0);
    EXPECT_EQ(config->GetDouble("banner_enable"), 1) << "a key not served keeps its default";
    EXPECT_EQ(config->GetDouble("unknown"), 0);
}

struct FailureCase {
    const char* name;
    const char* path;
    FetchFailureReason reason;
};
// The case's name, not a dump of its bytes, in test listings.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class CurlRemoteConfigFailures : public CurlRemoteConfigTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CurlRemoteConfigFailures, FailKeepsThePreviousValues) {
    auto config = Make(loopback.Url(GetParam().path));
    EXPECT_EQ(FetchAndWait(*config), FetchOutcome::Faulted);
    FetchInfo info = config->Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, GetParam().reason);
    config->Activate();
    EXPECT_EQ(config->GetDouble("level_noads"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurlRemoteConfigFailures,
    ::testing::Values(FailureCase{"ServerError", "/500", FetchFailureReason::Error},
                      FailureCase{"Throttled", "/429", FetchFailureReason::Throttled},
                      FailureCase{"NotJson", "/garbage", FetchFailureReason::Error},
                      FailureCase{"NotAnObject", "/array", FetchFailureReason::Error},
                      FailureCase{"NotFound", "/missing", FetchFailureReason::Error}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlRemoteConfigTest, ThrottleLastsForRetryAfterAndAsksNoServerMeanwhile) {
    auto config = Make(loopback.Url("/429"));
    auto before = FetchInfo::Clock::now();
    FetchAndWait(*config);
    auto until = config->Info().throttledEndTime;
    EXPECT_GE(until, before + 119s);
    EXPECT_LE(until, FetchInfo::Clock::now() + 121s);
    EXPECT_EQ(loopback.hits(), 1);
    EXPECT_EQ(FetchAndWait(*config), FetchOutcome::Faulted);
    EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(loopback.hits(), 1);
}

TEST_F(CurlRemoteConfigTest, BadValuesCostOnlyTheirOwnKeysWithOneWarningEach) {
    LogCapture log;
    std::string url = loopback.Url("/strings?key=APIKEY");
    url.insert(std::string("http://").size(), "user:secret@");
    auto config = Make(url);
    EXPECT_EQ(FetchAndWait(*config), FetchOutcome::Completed);
    config->Activate();
    EXPECT_EQ(config->GetDouble("ads_interval"), 45);
    EXPECT_EQ(config->GetDouble("level_noads"), 2) << "a bad value leaves the default";
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 5u) << log.All();
    for (const char* key :
         {"level_noads", "banner_enable", "fullads_enable", "startapp_enable", "imposter_enable"})
        EXPECT_NE(log.All().find(std::string("'").append(key).append("' ignored")),
                  std::string::npos)
            << key;
    EXPECT_NE(log.All().find("1e400\" is not a usable number"), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find("secret"), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find("APIKEY"), std::string::npos) << log.All();
}

TEST_F(CurlRemoteConfigTest, RetryAfterBeyondADayIsHeldToADay) {
    for (const char* path : {"/429forever", "/429year9999"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto config = Make(loopback.Url(path));
        FetchAndWait(*config);
        EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
        auto until = config->Info().throttledEndTime;
        EXPECT_GT(until, FetchInfo::Clock::now() + 23h);
        EXPECT_LE(until, FetchInfo::Clock::now() + 24h);
        EXPECT_NE(log.All().find("held to 86400 s"), std::string::npos) << log.All();
    }
}

TEST(RedactUrl, HidesUserInfoAndQueryValues) {
    struct Case {
        const char* url;
        const char* shown;
    };
    for (Case c : {Case{"http://user:secret@host:8080/up?key=APIKEY&v=2#top",
                        "http://***@host:8080/up?key=***&v=***#top"},
                   Case{"https://host/path", "https://host/path"},
                   Case{"http://host?flag&token=x", "http://host?flag&token=***"},
                   Case{"file:///tmp/a%20b.json", "file:///tmp/a%20b.json"},
                   Case{"http://a@b@host/", "http://***@host/"}, Case{"", ""}})
        EXPECT_EQ(RedactUrl(c.url), c.shown) << c.url;
}

// Fetch hands the request to a worker and returns: the server holds its answer until the game
// has gone on, and the answer lands on the frame after it arrives.
TEST_F(CurlRemoteConfigTest, FetchReturnsBeforeTheServerAnswers) {
    auto config = Make(loopback.Url("/hang"), true, 60);
    std::optional<FetchOutcome> outcome;
    config->Fetch(0s, [&](FetchOutcome o) { outcome = o; });
    EXPECT_EQ(MainThreadQueue::OutstandingJobs(), 1) << "the request is still out";
    Engine::Frame(0.02);  // a frame runs while the worker waits
    EXPECT_FALSE(outcome);
    loopback.Release();
    MainThreadQueue::WaitForOutstandingJobs();
    Engine::Frame(0.02);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, FetchOutcome::Completed);
}

// A server that keeps silent: the fetch fails at its timeout.
TEST_F(CurlRemoteConfigTest, SilentServerTimesOut) {
    auto config = Make(loopback.Url("/hang"));
    std::optional<FetchOutcome> outcome;
    config->Fetch(0s, [&](FetchOutcome o) { outcome = o; });
    MainThreadQueue::WaitForOutstandingJobs();
    Engine::Frame(0.02);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, FetchOutcome::Faulted);
    EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST_F(CurlRemoteConfigTest, OfflineFetchAsksNoServer) {
    auto config = Make(loopback.Url("/ok"), false);
    EXPECT_EQ(FetchAndWait(*config), FetchOutcome::Faulted);
    EXPECT_EQ(loopback.hits(), 0);
}

TEST_F(CurlRemoteConfigTest, ReadsAFileUrl) {
    TempFolder folder;
    TempFolder::Write(folder.Path() / "remote values.json", R"({"level_noads": 5})");
    auto config = Make(FileUrl((folder.Path() / "remote values.json").string()));
    EXPECT_EQ(FetchAndWait(*config), FetchOutcome::Completed);
    config->Activate();
    EXPECT_EQ(config->GetDouble("level_noads"), 5);

    auto missing = Make(FileUrl((folder.Path() / "none.json").string()));
    EXPECT_EQ(FetchAndWait(*missing), FetchOutcome::Faulted);
}

// The shipped defaults document holds exactly the key table.
TEST_F(CurlRemoteConfigTest, ShippedDefaultsAreTheKeyTable) {
    std::filesystem::path file = Resources::FindFile("remote_config_defaults.json");
    ASSERT_FALSE(file.empty());
    auto config = Make(FileUrl(std::filesystem::absolute(file).string()));
    ASSERT_EQ(FetchAndWait(*config), FetchOutcome::Completed);
    config->Activate();
    const auto& table = kRemoteDefaults;
    for (const auto& [key, value] : table) EXPECT_EQ(config->GetDouble(key), value) << key;
}

TEST_F(CurlRemoteConfigTest, DestroyedWhileFetchingDropsTheAnswer) {
    bool answered = false;
    {
        auto config = Make(loopback.Url("/hang"));
        config->Fetch(0s, [&](FetchOutcome) { answered = true; });
    }  // cancels and joins the worker
    MainThreadQueue::WaitForOutstandingJobs();
    Engine::Frame(0.02);
    EXPECT_FALSE(answered);
}

TEST(FileUrl, EncodesWhatAUrlCannotHold) {
    EXPECT_EQ(FileUrl("/tmp/a b/r%c.json"), "file:///tmp/a%20b/r%25c.json");
}

}  // namespace
