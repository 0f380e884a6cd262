/*
 * Drives the remote config component against a scripted remote service and checks the values it
 * ends up with, what it caches and when analytics may send. The fetch tests first script `remote`,
 * then start the component and advance simulated time, so the dependency check, fetch and
 * activation can answer in later frames. Results are read from the component's fields, the
 * PreferenceStore, the ready flags on `link` and `tracker`, and the captured log. The script has
 * to be in place before the component starts, because the first frame already begins the check.
 */
#include <gtest/gtest.h>

#include "unit/services/RemoteDefaults.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "platform/sdk/device/LocalDateTime.h"
#include "services/Feature_LEVEL_STATUS.h"
#include "services/Tracker.h"
#include "unit/core/EngineTest.h"
#include "unit/services/ServiceFixture.h"
#include "unit/store/TempFolder.h"

namespace {

// Pairs of key and default value. Tests loop over the table instead of naming keys, so a key added
// there is checked as well, and its order matters where registered defaults are compared by
// position.
const auto& kDefaults = kRemoteDefaults;

// Reads a field by its key through reflection, as scripts do.
int Field(const RemoteConfigControl& control, const std::string& key) {
    // The key has to be the field's exact name, and the field has to hold an int for the
    // conversion to work.
    return ComponentRegistry::ReadField(control, key).get<int>();
}

class RemoteConfigControlTest : public ServiceTest {
protected:
    // The tracker is spawned before the component under test, so that the result of the dependency
    // check has somewhere to arrive and can be read from `tracker->firebaseIsReady`.
    void SetUp() override {
        ServiceTest::SetUp();
        tracker = Spawn<Analytics::TrackerController>("Tracker");
    }
    // Runs just one short frame, so a test can still attach a callback such as OnFetchDone to the
    // returned component before the fetch ends. Anything scripted on `remote` must be set before
    // this call.
    RemoteConfigControl* StartControl() {
        auto* control = Spawn<RemoteConfigControl>("RemoteConfig");
        Engine::Frame(0.02);  // Start: the dependency check begins
        return control;
    }
    Analytics::TrackerController* tracker = nullptr;
};

TEST(RemoteSetting, TruncatesTowardZeroAndSaturates) {
    struct Case {
        double remote;
        std::int32_t setting;
    };
    // Each row separates truncation from a near relative: flooring would turn -2.9 into -3, and
    // rounding would turn 0.99999 into 1. The last three matter because a plain C++ cast of NaN or
    // of a value outside the int32 range is undefined, so the conversion must pick the result
    // itself.
    const Case cases[] = {{2.9, 2},
                          {-2.9, -2},
                          {-0.5, 0},
                          {0.99999, 0},
                          {1e12, std::numeric_limits<std::int32_t>::max()},
                          {-1e12, std::numeric_limits<std::int32_t>::min()},
                          {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RemoteConfigControl::ToSetting(c.remote), c.setting) << c.remote;
}

TEST_F(RemoteConfigControlTest, SuccessfulFetchReadsEveryKeyInItsOrderAndCachesIt) {
    // Only four of the twelve keys are scripted, with fractions of both signs, so one fetch covers
    // truncation as well as the fallback for keys the server does not send.
    remote->remoteValues = {{"fullads_enable", -2.9},
                            {"level_noads", 2.9},
                            {"ads_interval", 45},
                            {"level_unlock_mode_delete", 12.5}};
    RemoteConfigControl* control = StartControl();
    Run(0.1);

    EXPECT_TRUE(control->isDataFetched);
    EXPECT_TRUE(control->isFirebaseInitialized);
    EXPECT_EQ(control->dependencyStatus, 0);
    EXPECT_EQ(control->fullads_enable, -2);
    EXPECT_EQ(control->level_noads, 2);
    EXPECT_EQ(control->ads_interval, 45);
    EXPECT_EQ(control->level_unlock_mode_delete, 12);
    EXPECT_EQ(control->banner_enable, 1) << "a key the server left out keeps its default";
    EXPECT_TRUE(link.loadRemoveConfigSuccess);
    EXPECT_TRUE(link.firebaseIsReady);
    EXPECT_TRUE(tracker->firebaseIsReady);
    // The fallback -99 shows up as a mismatch if a key was never written. The loop also covers
    // keys the server left out: a successful fetch caches the whole set, defaults included.
    for (const auto& [key, value] : kDefaults)
        EXPECT_EQ(PreferenceStore::GetInt(key, -99), Field(*control, key)) << key;

    std::vector<std::string> reads;
    // The prefix "GetDouble(" has 10 characters and the closing bracket one more, so
    // "GetDouble(level_noads)" with 22 characters yields 11 from position 10: "level_noads".
    for (const std::string& call : remote->calls)
        if (call.starts_with("GetDouble(")) reads.push_back(call.substr(10, call.size() - 11));
    // Comparing whole vectors pins the order and also shows that no key is read twice or skipped.
    EXPECT_EQ(reads, (std::vector<std::string>{
                         "fullads_enable", "ads_interval", "ads_interval_ios", "banner_enable",
                         "startapp_enable", "time_load_startapp", "imposter_enable", "level_noads",
                         "iOS_Content", "level_active_shop", "level_noads_mode_delete",
                         "level_unlock_mode_delete"}));
    std::vector<std::string> rest;
    for (const std::string& call : remote->calls)
        if (!call.starts_with("GetDouble(")) rest.push_back(call);
    // Defaults are registered before the fetch, so a lookup has something to fall back on, and
    // activation follows the fetch.
    EXPECT_EQ(rest, (std::vector<std::string>{"CheckAndFixDependencies", "SetDefaults", "Fetch(0)",
                                              "Activate"}));

    std::vector<std::string> lines = Debug::Lines();
    // An assertion that stops the test, since the indexing below would run past the end of a
    // shorter log.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "RemoteConfig configured and ready!");
    EXPECT_EQ(lines[1], "Fetching data...");
    EXPECT_EQ(lines[2], "Fetch completed successfully!");
    // The fetch time differs from run to run, so only the text around it is compared.
    EXPECT_TRUE(lines[3].starts_with("Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(lines[3].ends_with(")."));
    EXPECT_EQ(lines[4], "OnRemoteDone -2 --");
}

// One way for a fetch to bring no values. The outcome tells how the call itself ended and the
// status what the service reports afterwards; both are needed because a completed call can still
// be pending.
struct FailedFetchCase {
    // Becomes part of the generated test name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    FetchOutcome outcome;
    LastFetchStatus status;
    FetchFailureReason reason;
    std::vector<std::string> lines;  // after "Fetching data..."
};
// The case's name, not a dump of its bytes, in test listings.
void PrintTo(const FailedFetchCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedFetch : public RemoteConfigControlTest,
                    public ::testing::WithParamInterface<FailedFetchCase> {};

// A first run whose fetch does not bring values: defaults everywhere, nothing cached.
TEST_P(FailedFetch, KeepsTheDefaultsAndWritesNoCache) {
    const FailedFetchCase& c = GetParam();
    remote->fetchOutcome = c.outcome;
    remote->fetchStatus = c.status;
    remote->failureReason = c.reason;
    // A value is waiting on the server although the fetch brings none. If the component read it
    // anyway, level_noads would be 9 instead of its default.
    remote->remoteValues = {{"level_noads", 9}};
    int doneRuns = 0;
    RemoteConfigControl* control = StartControl();
    control->OnFetchDone = [&] { ++doneRuns; };
    Run(0.1);

    EXPECT_FALSE(control->isDataFetched);
    EXPECT_FALSE(link.loadRemoveConfigSuccess);
    EXPECT_TRUE(link.firebaseIsReady) << "analytics is ready once the dependencies are";
    // The callback fires once for an unsuccessful fetch too, so code waiting on it is not left
    // hanging.
    EXPECT_EQ(doneRuns, 1);
    for (const auto& [key, value] : kDefaults) {
        EXPECT_EQ(Field(*control, key), value) << key;
        // Defaults must not be cached here: a stored key would look like the result of an earlier
        // successful fetch.
        EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
    }
    std::vector<std::string> lines = Debug::Lines();
    ASSERT_GE(lines.size(), 2u);
    // Skips the configured and fetching messages, which come before the outcome is known. The size
    // check above keeps `begin() + 2` inside the vector.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.lines);
}

// A faulted call logs its outcome and then the reason, a canceled one stops after its own line,
// and the pending row reports success for the call before saying that no result is there yet.
INSTANTIATE_TEST_SUITE_P(Table, FailedFetch,
                         ::testing::Values(FailedFetchCase{"Error",
                                                           FetchOutcome::Faulted,
                                                           LastFetchStatus::Failure,
                                                           FetchFailureReason::Error,
                                                           {"Fetch encountered an error.",
                                                            "Fetch failed for unknown reason"}},
                                           FailedFetchCase{"Canceled",
                                                           FetchOutcome::Canceled,
                                                           LastFetchStatus::Failure,
                                                           FetchFailureReason::None,
                                                           {"Fetch canceled."}},
                                           FailedFetchCase{"Pending",
                                                           FetchOutcome::Completed,
                                                           LastFetchStatus::Pending,
                                                           FetchFailureReason::None,
                                                           {"Fetch completed successfully!",
                                                            "Latest Fetch call still pending."}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Throttling is a faulted fetch like the Error row, but its reason leads to a message carrying the
// end time, printed in the same form as it is parsed here.
TEST_F(RemoteConfigControlTest, ThrottledFetchSaysUntilWhen) {
    remote->fetchOutcome = FetchOutcome::Faulted;
    remote->fetchStatus = LastFetchStatus::Failure;
    remote->failureReason = FetchFailureReason::Throttled;
    remote->throttledEndTime = *LocalDateTime::Parse("2031-05-06 07:08:09");
    StartControl();
    Run(0.1);
    EXPECT_TRUE(Debug::HasLine("Fetch throttled until 2031-05-06 07:08:09"));
}

// The cache carries a successful fetch into the next run, across a reopened store.
TEST_F(RemoteConfigControlTest, CacheOfOneRunIsTheStartOfTheNext) {
    TempFolder folder;
    // The first run needs a store backed by a file, since its values have to survive Close and be
    // read again from the same path.
    PreferenceStore::Open(folder.Path() / "prefs.db");
    remote->remoteValues = {{"level_noads", 7}, {"ads_interval", 33}, {"startapp_enable", 1}};
    StartControl();
    Run(0.1);
    PreferenceStore::Close();
    Engine::ResetForTests();

    // Second run: the store reopened, the fetch fails.
    PreferenceStore::Open(folder.Path() / "prefs.db");
    // The second run gets its own service, so its script and recorded calls start empty. From here
    // on the test uses `second` rather than `remote`.
    auto& second = Services::SetRemoteConfig(std::make_unique<ScriptedRemoteConfig>());
    second.fetchOutcome = FetchOutcome::Faulted;
    second.fetchStatus = LastFetchStatus::Failure;
    second.failureReason = FetchFailureReason::Error;
    // The first run's success set this flag and `link` carries over, so it is cleared to make the
    // later check speak for the second run alone.
    link.loadRemoveConfigSuccess = false;
    RemoteConfigControl* control = StartControl();
    Run(0.1);
    EXPECT_EQ(control->level_noads, 7);
    EXPECT_EQ(control->ads_interval, 33);
    EXPECT_EQ(control->startapp_enable, 1);
    EXPECT_EQ(control->fullads_enable, 1);
    EXPECT_FALSE(control->isDataFetched);
    EXPECT_FALSE(link.loadRemoveConfigSuccess) << "values from the cache are not fresh values";
    // The cached values are what the service was given as defaults, in the key table's order.
    ASSERT_EQ(second.registeredDefaults.size(), kDefaults.size());
    for (std::size_t i = 0; i < kDefaults.size(); ++i) {
        EXPECT_EQ(second.registeredDefaults[i].first, kDefaults[i].first);
        // Registering cached values means a key missing from a later fetch falls back to the last
        // good value: level_noads is registered as 7 here, not as its default.
        EXPECT_EQ(second.registeredDefaults[i].second, Field(*control, kDefaults[i].first));
    }
}

// A remote value must not hold the player for ever: waits and intervals have a top, fetched or
// cached, with one warning each time one is held.
TEST_F(RemoteConfigControlTest, WaitsAndIntervalsAreHeldToTheirTop) {
    PreferenceStore::SetInt("time_load_startapp", 1000);  // a cache from an older build
    // The values sit on different sides of the limits: 1e308 first saturates to 2147483647 and is
    // then held to 3600, while ads_interval_ios is exactly at its top and passes without a
    // warning.
    remote->remoteValues = {{"startapp_enable", 1},
                            {"time_load_startapp", 2147483647},
                            {"ads_interval", 1e308},
                            {"ads_interval_ios", 3600},
                            {"level_noads", 1e9}};
    LogCapture log;
    RemoteConfigControl* control = StartControl();
    Run(0.1);
    EXPECT_EQ(control->time_load_startapp, 30);
    EXPECT_EQ(control->ads_interval, 3600);
    EXPECT_EQ(control->ads_interval_ios, 3600);
    EXPECT_EQ(control->level_noads, 1000000000) << "not a wait: left alone";
    // The held value is what gets cached, replacing the old 1000, so the next run does not start
    // above the limit.
    EXPECT_EQ(PreferenceStore::GetInt("time_load_startapp", 0), 30);
    // The first warning comes from reading the cache at start. The other two follow the order in
    // which fetched keys are read, with ads_interval before time_load_startapp.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "remote value time_load_startapp = 1000 held to 30",
                               "remote value ads_interval = 2147483647 held to 3600",
                               "remote value time_load_startapp = 2147483647 held to 30",
                           }));
}

TEST_F(RemoteConfigControlTest, UnusableDependenciesLeaveEverythingOffForTheRun) {
    PreferenceStore::SetInt("level_noads", 9);  // an earlier run's cache
    remote->dependencyStatus = DependencyStatus::UnavailableMissing;
    RemoteConfigControl* control = StartControl();
    Run(0.1);
    // The field keeps the status as a plain number, and UnavailableMissing is 3.
    EXPECT_EQ(control->dependencyStatus, 3);
    EXPECT_EQ(control->level_noads, 2) << "the cache is not read";
    EXPECT_FALSE(control->isFirebaseInitialized);
    // The check is the only call made: no defaults are registered and no fetch is tried after it
    // fails.
    EXPECT_EQ(remote->calls, (std::vector<std::string>{"CheckAndFixDependencies"}));
    EXPECT_FALSE(tracker->firebaseIsReady);
    EXPECT_FALSE(link.firebaseIsReady);

    // Events are sent by both routes, through the tracker and through `link`, because each has its
    // own ready flag.
    Analytics::Tracker::LogEvent(Analytics::Feature_LEVEL_STATUS{
        .action_name = Analytics::Feature_LEVEL_STATUS::ACTION_NAME::_start, .level = "1"});
    link.LogEventFirebase("InterstitialNotReady");
    EXPECT_TRUE(analytics->EventNames().empty());
}

// Nothing is sent before the dependency check answers, and nothing dropped comes back later.
TEST_F(RemoteConfigControlTest, NoAnalyticsBeforeTheDependencyCheck) {
    // The check answers after one second: about 0.52 seconds have passed when the early events are
    // logged, and about 1.52 after the second Run.
    remote->dependencyLatency = 1.0;
    StartControl();
    Run(0.5);
    Analytics::Tracker::LogEvent(Analytics::Feature_LEVEL_STATUS{
        .action_name = Analytics::Feature_LEVEL_STATUS::ACTION_NAME::_start, .level = "1"});
    Analytics::Tracker::SetUserProperties(Analytics::USER_PROPERTIES{.value = "1"});
    link.LogEventFirebase("early");
    EXPECT_FALSE(tracker->firebaseIsReady);
    Run(1);
    ASSERT_TRUE(tracker->firebaseIsReady);
    ASSERT_TRUE(link.firebaseIsReady);
    // Readiness has arrived by now, so an empty list shows the early events were dropped and not
    // queued. The "late" event then proves that sending works.
    EXPECT_TRUE(analytics->EventNames().empty());
    link.LogEventFirebase("late");
    EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"late"}));
    // A user property is not an event and would not appear among the event names, so the raw
    // records are searched by kind.
    for (const auto& r : analytics->records) EXPECT_NE(r.kind, "user_property");
}

// The instance is checked right after each Spawn with no frame in between, so it has to be set
// during spawning and not in Start. The newest component takes over while the earlier one stays
// alive.
TEST_F(RemoteConfigControlTest, LaterComponentBecomesTheInstance) {
    auto* first = Spawn<RemoteConfigControl>("A");
    EXPECT_EQ(RemoteConfigControl::instance.Get(), first);
    auto* second = Spawn<RemoteConfigControl>("B");
    EXPECT_EQ(RemoteConfigControl::instance.Get(), second);
    EXPECT_FALSE(first->IsDestroyed()) << "no duplicate check";
}

}  // namespace
