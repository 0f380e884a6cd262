/*
 * Exercises the path from a typed analytics record to what reaches the analytics backend. The
 * fixture spawns a TrackerController and marks it ready, the tests call the static Tracker
 * functions, and the outcome is read back from the shared `analytics->records` log. That log
 * already holds the user id entry when a test body starts, so tests either clear it, index past it
 * or compare `EventNames()`, which leaves it out. The later tests vary the state of the
 * dispatcher: not ready, duplicated, destroyed or reused for a second event.
 */
#include <gtest/gtest.h>

#include "services/AnalyticsRecords.h"
#include "services/Tracker.h"
#include "unit/services/ServiceFixture.h"

namespace {
using namespace Analytics;
using Level = Feature_LEVEL_STATUS;
using Ad = Feature_AD_STATUS;

class TrackerTest : public ServiceTest {
protected:
    // The ready flag has to be raised by hand, because events and user properties are dropped
    // while it is false. Tests that need the other state lower it themselves.
    void SetUp() override {
        ServiceTest::SetUp();
        dispatcher = Spawn<TrackerController>("Tracker");
        dispatcher->firebaseIsReady = true;
    }
    TrackerController* dispatcher = nullptr;
};

using Params = std::vector<AnalyticsParameter>;

// One row of the mapping table. `send` is a closure so that the record is built and logged when
// the loop reaches the row, and `params` is compared as a vector, so a change of order fails as
// well as a change of content.
struct MappingCase {
    const char* name;
    std::function<void()> send;
    std::string event;
    Params params;
};

// Records become events: the first property names the event, "NONE" and absent values are
// left out, and the parameters keep the declaration order.
TEST_F(TrackerTest, RecordsMapToEventsInDeclarationOrder) {
    const MappingCase cases[] = {
        {"level start",
         [] { Tracker::LogEvent(Level{.action_name = Level::ACTION_NAME::_start, .level = "1"}); },
         "level_status",
         {{"action_name", "_start"}, {"level", "1"}}},
        {"level finish with help",
         [] {
             // C++ requires designated initialisers to follow declaration order, so the order
             // written here is also the order expected of the parameters: action_name, use_help,
             // level.
             Tracker::LogEvent(Level{.action_name = Level::ACTION_NAME::_finish,
                                     .use_help = Level::USE_HELP::_yes,
                                     .level = "12"});
         },
         "level_status",
         {{"action_name", "_finish"}, {"use_help", "_yes"}, {"level", "12"}}},
        {"ad status, all four",
         [] {
             Tracker::LogEvent(Ad{.action_name = Ad::ACTION_NAME::_force_ads,
                                  .status_Ad_position = "fa_next_level",
                                  .status_result = Ad::STATUS_RESULT::_fail,
                                  .status_internet = Ad::STATUS_INTERNET::_no});
         },
         "ad_status",
         {{"action_name", "_force_ads"},
          {"status_Ad_position", "fa_next_level"},
          {"status_result", "_fail"},
          {"status_internet", "_no"}}},
        {"ad status without placement",
         [] {
             // With `status_Ad_position` unset, its parameter disappears instead of being sent
             // empty, and the two status parameters follow action_name directly.
             Tracker::LogEvent(Ad{.action_name = Ad::ACTION_NAME::_ads_reward,
                                  .status_result = Ad::STATUS_RESULT::_succeed,
                                  .status_internet = Ad::STATUS_INTERNET::_yes});
         },
         "ad_status",
         {{"action_name", "_ads_reward"},
          {"status_result", "_succeed"},
          {"status_internet", "_yes"}}},
        {"action NONE left out",
         [] { Tracker::LogEvent(Ad{.status_Ad_position = "ra_hint"}); },
         "ad_status",
         {{"status_Ad_position", "ra_hint"}}},
        {"the action named _",
         [] { Tracker::LogEvent(Ad{.action_name = Ad::ACTION_NAME::_}); },
         "ad_status",
         {{"action_name", "_"}}},
        {"a string reading NONE is left out too",
         [] {
             // The test for NONE looks at the text of a value, not at its type, so a plain string
             // with that text is dropped like an enum's NONE.
             Tracker::LogEvent(Level{.action_name = Level::ACTION_NAME::_start, .level = "NONE"});
         },
         "level_status",
         {{"action_name", "_start"}}},
        {"impression",
         [] { Tracker::LogEvent(Feature_AD_IMPRESSION_IRON{}); },
         "ad_impression_iron",
         {}},
    };
    // Clearing first removes the user id entry and the previous row's event, so the row under test
    // is at index 0. The size check is an ASSERT because the lines after it index into the vector.
    for (const MappingCase& c : cases) {
        analytics->records.clear();
        c.send();
        ASSERT_EQ(analytics->records.size(), 1u) << c.name;
        EXPECT_EQ(analytics->records[0].kind, "event") << c.name;
        EXPECT_EQ(analytics->records[0].name, c.event) << c.name;
        EXPECT_EQ(analytics->records[0].params, c.params) << c.name;
    }
}

// A user property goes out as a name and value pair, so a value reading "NONE" is kept here,
// although the same text would be left out of an event.
TEST_F(TrackerTest, UserPropertiesTakeNameAndValueWithoutTheNoneTest) {
    // No property type is given, so this also pins the default one, which is sent as
    // "unlock_level".
    Tracker::SetUserProperties(USER_PROPERTIES{.value = "2"});
    Tracker::SetUserProperties(USER_PROPERTIES{
        .user_properties = USER_PROPERTIES::USER_PROPERTIES_TYPE::time_play, .value = "NONE"});
    ASSERT_EQ(analytics->records.size(), 3u);  // the user id first
    EXPECT_EQ(analytics->records[1].kind, "user_property");
    EXPECT_EQ(analytics->records[1].name, "unlock_level");
    EXPECT_EQ(analytics->records[1].value, "2");
    EXPECT_EQ(analytics->records[2].name, "time_play");
    EXPECT_EQ(analytics->records[2].value, "NONE");
}

// The ready flag gates `LogEvent` and `SetUserProperties`, while `LogEventML` goes through
// regardless. Of the three calls made while the flag is down, one name arrives.
TEST_F(TrackerTest, NotReadyDropsEventsAndPropertiesButNotMachineLearningEvents) {
    dispatcher->firebaseIsReady = false;
    Tracker::LogEvent(Level{.action_name = Level::ACTION_NAME::_start, .level = "1"});
    Tracker::SetUserProperties(USER_PROPERTIES{.value = "1"});
    Tracker::LogEventML(ML_EVENT_TYPE::feature_selecterd_level_fail_01);
    EXPECT_EQ(analytics->EventNames(),
              (std::vector<std::string>{"feature_selecterd_level_fail_01"}));
    // The count stays at 1 after the flag is raised, so the earlier calls were discarded and not
    // queued.
    dispatcher->firebaseIsReady = true;
    EXPECT_EQ(analytics->EventNames().size(), 1u) << "nothing dropped is sent later";
}

TEST_F(TrackerTest, DispatcherSetsTheUserIdToTheDeviceIdentifier) {
    ASSERT_FALSE(analytics->records.empty());
    EXPECT_EQ(analytics->records[0].kind, "user_id");
    EXPECT_EQ(analytics->records[0].name, device->uniqueIdentifier);
}

// The second controller is already marked destroyed when `Spawn` returns. It must neither replace
// `Instance()` nor send a second user id, and its removal must not clear the instance that the
// first one holds.
TEST_F(TrackerTest, SecondDispatcherDestroysItselfAndTheFirstKeepsServing) {
    TrackerController* second = Spawn<TrackerController>("Tracker2");
    EXPECT_TRUE(second->IsDestroyed());
    Engine::Frame(0.02);
    EXPECT_EQ(TrackerController::Instance(), dispatcher);
    std::size_t ids = 0;
    // Each comparison adds 0 or 1, so `ids` counts the user id entries in the whole log, including
    // the one left by the first dispatcher.
    for (const auto& r : analytics->records) ids += r.kind == "user_id";
    EXPECT_EQ(ids, 1u) << "the duplicate does nothing else";
    Tracker::LogEvent(Feature_AD_IMPRESSION_IRON{});
    EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"ad_impression_iron"}));
}

// With no instance to send through, machine learning events are lost too, unlike in the not-ready
// case, where they still pass.
TEST_F(TrackerTest, WithoutADispatcherRecordsAreDropped) {
    GameObject::Destroy(dispatcher->gameObject());
    Engine::Frame(0.02);
    EXPECT_EQ(TrackerController::Instance(), nullptr);
    Tracker::LogEvent(Feature_AD_IMPRESSION_IRON{});
    Tracker::LogEventML(ML_EVENT_TYPE::feature_selected_lost_coin_01);
    EXPECT_TRUE(analytics->EventNames().empty());
}

// The dispatcher keeps the parameter names of the last event in `parameterName`. A four-parameter
// event is followed by a two-parameter one, so names left over from the first would show up after
// "level".
TEST_F(TrackerTest, AnEventCarriesNoParameterOfTheOneBefore) {
    Tracker::LogEvent(Ad{.action_name = Ad::ACTION_NAME::_force_ads,
                         .status_Ad_position = "fa_open_game",
                         .status_result = Ad::STATUS_RESULT::_fail,
                         .status_internet = Ad::STATUS_INTERNET::_yes});
    Tracker::LogEvent(Level{.action_name = Level::ACTION_NAME::_start, .level = "3"});
    // The first entry stands for the property that names the event, which is why the list has
    // three names for two parameters.
    EXPECT_EQ(dispatcher->parameterName,
              (std::vector<std::string>{"eventName", "action_name", "level"}));
}

}  // namespace
