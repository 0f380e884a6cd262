// Login days: one count per day of the month, 1 to 14 then 8 to 14 again, the day-3 and day-5
// reports once each, and a stored day that cannot be read.
#include "effects/UILogin7Day.h"
#include "unit/game/GameFlowTest.h"

namespace {

using Clock = std::chrono::system_clock;

Clock::time_point At(const char* text) {
    auto when = LocalDateTime::Parse(text);
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. A bad text is
    // recorded as a failure and the epoch is returned, so the empty optional is not read.
    EXPECT_TRUE(when.has_value()) << text;
    return when.value_or(Clock::time_point{});
}

class UILogin7DayTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // An unchecked cast: it relies on the base set-up having installed a ScriptedDevice, so it
        // must come after that call.
        device = static_cast<ScriptedDevice*>(&Services::Device());
        GameManager::Instance()->firebaseIsReady = true;
    }
    // A scene object with the widget, started on `today`.
    UILogin7Day* StartOn(const char* today) {
        // The clock is set before the widget exists, because its first frame reads the date and
        // does the counting.
        device->now = At(today);
        auto* widget = GameObject::Create("LoginDays")->AddComponent<UILogin7Day>();
        Frames(1);
        return widget;
    }
    ScriptedDevice* device = nullptr;
};

TEST_F(UILogin7DayTest, DayRules) {
    struct Case {
        const char* note;
        const char* lastDay;  // nullptr: never counted
        // Stored only when lastDay is given; a first start runs without any of the three keys.
        int claimed, count;
        const char* today;
        bool counted;  // CheckClaimedLogin's answer
        int countAfter;
        const char* lastDayAfter;
    };
    // Days are compared by day of the month alone, so 5 March and 5 April count as the same day. A
    // new day raises the count only if the previous one was claimed; with claimed at 0 both the
    // count and the stored date stay as they were. A date that cannot be parsed is treated as a
    // new day, so 4 becomes 5.
    const Case cases[] = {
        {"first start", nullptr, 0, 0, "2026-03-05 09:00:00", false, 1, "2026-03-05 09:00:00"},
        {"same day", "2026-03-05 09:00:00", 1, 4, "2026-03-05 23:59:00", true, 4,
         "2026-03-05 09:00:00"},
        {"same day of the next month", "2026-03-05 09:00:00", 1, 4, "2026-04-05 10:00:00", true, 4,
         "2026-03-05 09:00:00"},
        {"31 March to 1 April", "2026-03-31 22:00:00", 1, 4, "2026-04-01 07:00:00", false, 5,
         "2026-04-01 07:00:00"},
        {"after 14 comes 8", "2026-03-31 22:00:00", 1, 14, "2026-04-02 07:00:00", false, 8,
         "2026-04-02 07:00:00"},
        {"a start that never finished counting", "2026-03-04 09:00:00", 0, 4, "2026-03-05 10:00:00",
         false, 4, "2026-03-04 09:00:00"},
        {"a date in a locale's own form", "3/5/2026 9:00:00 AM", 1, 4, "2026-03-05 10:00:00", false,
         5, "2026-03-05 10:00:00"},
        {"an empty date", "", 1, 2, "2026-03-05 10:00:00", false, 3, "2026-03-05 10:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        PreferenceStore::Close();
        if (c.lastDay) {
            PreferenceStore::SetString("last_day_play", c.lastDay);
            PreferenceStore::SetInt("login_7_claimed", c.claimed);
            PreferenceStore::SetInt("count_login", c.count);
        }
        // This call does the counting and storing, so it must run before the values below are
        // read.
        EXPECT_EQ(UILogin7Day::CheckClaimedLogin(At(c.today)), c.counted);
        EXPECT_EQ(UILogin7Day::GetCountDayLogin(), c.countAfter);
        EXPECT_EQ(PreferenceStore::GetString("last_day_play"), c.lastDayAfter);
        if (!c.counted && c.claimed == 1) {
            // A newly counted day starts unclaimed. The default of -1 tells a missing key from a
            // stored zero.
            EXPECT_EQ(PreferenceStore::GetInt("login_7_claimed", -1), 0);
        }
    }
}

TEST_F(UILogin7DayTest, FirstStartCountsDayOneAndClaimsIt) {
    UILogin7Day* widget = StartOn("2026-03-05 09:00:00");
    EXPECT_EQ(widget->countLogin, 1);
    EXPECT_EQ(UILogin7Day::instance.Get(), widget);
    EXPECT_EQ(UILogin7Day::CurrentCount(), 1);
    // The widget claims the day after counting it. Without this the next day would meet the
    // unclaimed rule and the count would stay at 1.
    EXPECT_EQ(PreferenceStore::GetInt("login_7_claimed", 0), 1);
    EXPECT_TRUE(Debug::HasLine("count login :1"));
    // A second widget the same day neither counts again nor takes over.
    UILogin7Day* second = StartOn("2026-03-05 18:00:00");
    EXPECT_EQ(second->countLogin, 1);
    // The instance stays with the widget that started first.
    EXPECT_EQ(UILogin7Day::instance.Get(), widget);
}

TEST_F(UILogin7DayTest, DayThreeAndFiveAreReportedOnce) {
    // 3 March appears twice, so a start on an already counted day with the count at 3 must not
    // send the report again.
    const char* days[] = {"2026-03-01 09:00:00", "2026-03-02 09:00:00", "2026-03-03 09:00:00",
                          "2026-03-03 20:00:00", "2026-03-04 09:00:00", "2026-03-05 09:00:00",
                          "2026-03-06 09:00:00"};
    std::vector<int> counts;
    for (const char* day : days) {
        // Each start is a new run of the game.
        Engine::ResetForTests();
        // Set again after each reset, in the same way as in SetUp.
        GameManager::Instance()->firebaseIsReady = true;
        counts.push_back(StartOn(day)->countLogin);
    }
    // The counts climb across resets because they live in the preference store, not in the widget.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 4, 5, 6}));
    EXPECT_EQ(CountEvent("FB_Event_Login_Day_3"), 1);
    EXPECT_EQ(CountEvent("FB_Event_Login_Day_5"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("FB_Event_Login_Day_3", 0), 1);
    // The count wraps to 8..14 and never meets 3 again; a reset counter finds the flag set.
    PreferenceStore::SetInt("count_login", 2);
    Engine::ResetForTests();
    // The last counted day is the 6th and it was claimed, so the 7th raises the count from 2 to 3
    // again. Only the stored flag holds back a second report.
    StartOn("2026-03-07 09:00:00");
    EXPECT_EQ(CountEvent("FB_Event_Login_Day_3"), 1);
}

}  // namespace
