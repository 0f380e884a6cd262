/*
 * Counts login days in the preference store and reports two milestones. Start calls SetCountLogin,
 * which lets CheckClaimedLogin advance the stored count, copies it into countLogin and then marks
 * the day as claimed. That mark is what allows a later check to move on to another day. Static
 * readers get the live component's count, or the stored one when there is no component.
 */
#include "effects/UILogin7Day.h"

#include <optional>

#include "game/GameManager.h"
#include "names/Constant.h"
#include "platform/core/Debug.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/device/LocalDateTime.h"
#include "platform/store/PreferenceStore.h"

RIDDLEBOX_COMPONENT(UILogin7Day);

void UILogin7Day::Reflect(TypeBuilder<UILogin7Day>& t) {
    t.Field("countLogin", &UILogin7Day::countLogin);
    t.Operation("SetCountLogin", &UILogin7Day::SetCountLogin);
}

namespace {
int DayOfMonth(UILogin7Day::Clock::time_point when) {
    return LocalDateTime::Local(when).day;
}

// The day is kept as "YYYY-MM-DD HH:MM:SS" in local time, whatever the device's locale, so
// that it reads back the same after a change of language.
void StoreToday(UILogin7Day::Clock::time_point now) {
    PreferenceStore::SetString(Constant::LOGIN7DAY_LAST_DAY_PLAY, LocalDateTime::Format(now));
}
}  // namespace

void UILogin7Day::Awake() {
    if (!instance) instance = this;
}

void UILogin7Day::Start() {
    SetCountLogin();
}

bool UILogin7Day::CheckClaimedLogin() {
    return CheckClaimedLogin(Services::Device().Now());
}

// Returns true when the stored day is claimed and has the same day of the month as now. The other
// paths return false: first use, a day not yet claimed, and a new day, which resets the claim and
// raises the count.
bool UILogin7Day::CheckClaimedLogin(Clock::time_point now) {
    if (!PreferenceStore::HasKey(Constant::LOGIN7DAY_LAST_DAY_PLAY)) {
        StoreToday(now);
        PreferenceStore::SetInt(Constant::LOGIN7DAY_COUNT, 1);
        PreferenceStore::SetInt(Constant::LOGIN7DAY_CLAIMED, 0);
        return false;
    }
    // An unclaimed day is left as it is, so repeated checks cannot raise the count before a claim.
    if (PreferenceStore::GetInt(Constant::LOGIN7DAY_CLAIMED, 0) != 1) return false;
    const std::string stored = PreferenceStore::GetString(Constant::LOGIN7DAY_LAST_DAY_PLAY);
    const std::optional<Clock::time_point> last = LocalDateTime::Parse(stored);
    // Month and year are not compared: the same day of another month is not a new day.
    if (last && DayOfMonth(*last) == DayOfMonth(now)) return true;
    if (!last)
        Debug::LogWarning("last_day_play '" + stored + "' is not a date; counting a new day");
    PreferenceStore::SetInt(Constant::LOGIN7DAY_CLAIMED, 0);
    StoreToday(now);
    const int count = PreferenceStore::GetInt(Constant::LOGIN7DAY_COUNT, 0);
    // After day 14 the count goes back to 8, not 1, so days 8 to 14 repeat.
    PreferenceStore::SetInt(Constant::LOGIN7DAY_COUNT, count == 14 ? 8 : count + 1);
    return false;
}

int UILogin7Day::GetCountDayLogin() {
    return PreferenceStore::GetInt(Constant::LOGIN7DAY_COUNT, 0);
}

int UILogin7Day::CurrentCount() {
    if (UILogin7Day* live = instance.Get()) return live->countLogin;
    return GetCountDayLogin();
}

void UILogin7Day::SetCountLogin() {
    // The check must come before the claim below. Claiming first would make an unclaimed day look
    // claimed, and the check could then move the count past it.
    CheckClaimedLogin();
    countLogin = GetCountDayLogin();
    PreferenceStore::SetInt(Constant::LOGIN7DAY_CLAIMED, 1);
    Debug::Log("count login :" + std::to_string(countLogin));
    for (auto [day, flag] : {std::pair{3, Constant::FB_EVENT_DAY3}, {5, Constant::FB_EVENT_DAY5}}) {
        if (countLogin == day && PreferenceStore::GetInt(flag, 0) == 0) {
            // The stored flag limits each milestone to one report, even if this runs again on the
            // same day.
            PreferenceStore::SetInt(flag, 1);
            GameManager::Instance()->LogEventFirebase(flag);
        }
    }
}
