/*
 * Moves twelve integer settings from the preference store into the component's fields, refreshes
 * them with one remote fetch, and writes the result back to the store. Start asks for the
 * dependency check; a usable answer leads to InitializeFirebase, which loads the stored values,
 * registers them as defaults and starts the fetch. FetchComplete activates a successful fetch, and
 * RefrectProperties then copies the values into the fields and saves them. Stored and fetched
 * values both pass through Bounded. Loading, defaults, reflection and saving all walk kSettings,
 * so its rows keep them in step.
 */
#include "services/RemoteConfigControl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Debug.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/device/LocalDateTime.h"
#include "platform/store/PreferenceStore.h"
#include "services/AppServiceLink.h"
#include "services/TrackerController.h"

namespace {
// The member pointer lets one loop read or write the matching field of an instance through
// this->*field. The key is also the preference entry's name, so renaming it abandons the value
// stored under the old name.
struct Setting {
    const char* key;
    std::int32_t RemoteConfigControl::*field;
    // Repeats the field's initializer in the class; change the two together.
    std::int32_t defaultValue;
};

// The key table: name of the remote key, of the field and of its cached preference entry.
constexpr std::array<Setting, 12> kSettings{{
    {"fullads_enable", &RemoteConfigControl::fullads_enable, 1},
    {"banner_enable", &RemoteConfigControl::banner_enable, 1},
    {"startapp_enable", &RemoteConfigControl::startapp_enable, 0},
    {"ads_interval", &RemoteConfigControl::ads_interval, 20},
    {"ads_interval_ios", &RemoteConfigControl::ads_interval_ios, 20},
    {"time_load_startapp", &RemoteConfigControl::time_load_startapp, 6},
    {"imposter_enable", &RemoteConfigControl::imposter_enable, 0},
    {"level_noads", &RemoteConfigControl::level_noads, 2},
    {"iOS_Content", &RemoteConfigControl::iOS_Content, 0},
    {"level_active_shop", &RemoteConfigControl::level_active_shop, 20},
    {"level_noads_mode_delete", &RemoteConfigControl::level_noads_mode_delete, 2},
    {"level_unlock_mode_delete", &RemoteConfigControl::level_unlock_mode_delete, 30},
}};

// The order in which fetched values are read back; it differs from the key table on purpose.
constexpr std::array<const char*, 12> kReadOrder{
    "fullads_enable",  "ads_interval",       "ads_interval_ios",        "banner_enable",
    "startapp_enable", "time_load_startapp", "imposter_enable",         "level_noads",
    "iOS_Content",     "level_active_shop",  "level_noads_mode_delete", "level_unlock_mode_delete"};

// The waits and intervals that hold the player (the splash before the opening ad, the gap between
// interstitials), in seconds: a remote document must not be able to hold the game for ever.
// Only the top is bounded; below it the readers' own rules apply (a negative splash wait is 6).
struct Bound {
    const char* key;
    // Inclusive: with 3600, a value of 3600 passes and 3601 becomes 3600.
    std::int32_t max;
};
constexpr std::array<Bound, 3> kBounds{{
    {"ads_interval", 3600},
    {"ads_interval_ios", 3600},
    {"time_load_startapp", 30},
}};

// Caps a value at its key's limit and logs a warning when it does. Keys without a row in kBounds
// pass unchanged, as do values at or below the limit: time_load_startapp = 45 gives 30, while -5
// stays -5.
std::int32_t Bounded(std::string_view key, std::int32_t value) {
    for (const Bound& b : kBounds)
        if (key == b.key && value > b.max) {
            Debug::LogWarning("remote value " + std::string(key) + " = " + std::to_string(value) +
                              " held to " + std::to_string(b.max));
            return b.max;
        }
    return value;
}

// Looks the key up by its text and gives a null member pointer when no row matches.
// RefrectProperties applies the result directly, so every name in kReadOrder must also be a key in
// kSettings.
std::int32_t RemoteConfigControl::*FieldOf(std::string_view key) {
    for (const Setting& s : kSettings)
        if (key == s.key) return s.field;
    return nullptr;
}
}  // namespace

RIDDLEBOX_COMPONENT(RemoteConfigControl);

void RemoteConfigControl::Reflect(TypeBuilder<RemoteConfigControl>& t) {
    t.Field("isDataFetched", &RemoteConfigControl::isDataFetched);
    for (const Setting& s : kSettings) t.Field(s.key, s.field);
    t.Field("isFirebaseInitialized", &RemoteConfigControl::isFirebaseInitialized)
        .Field("dependencyStatus", &RemoteConfigControl::dependencyStatus);
    RIDDLEBOX_OPERATIONS(t, InitializeFirebase, LoadData, FetchDataAsync, RefrectProperties,
                         SaveData);
}

void RemoteConfigControl::Awake() {
    instance = this;
}

void RemoteConfigControl::Start() {
    // The callback holds a Ref instead of `this`, so an answer that arrives after the component is
    // gone finds null and is dropped.
    Ref<RemoteConfigControl> self(this);
    Services::RemoteConfig().CheckAndFixDependencies([self](DependencyStatus status) {
        if (RemoteConfigControl* control = self.Get()) control->OnDependencies(status);
    });
}

void RemoteConfigControl::OnDependencies(DependencyStatus status) {
    // Stored before the test, so the field still tells the reason after a failure.
    dependencyStatus = static_cast<std::int32_t>(status);
    // On a failure nothing is loaded or fetched, analytics is not marked ready, and OnFetchDone is
    // not called from here.
    if (dependencyStatus != 0) {
        Debug::LogError("Could not resolve all Firebase dependencies: " +
                        std::string(DependencyStatusName(status)));
        return;
    }
    InitializeFirebase();
    // Analytics waits for usable dependencies, not for fetched values: the flag goes up even if
    // the fetch begun above has yet to answer.
    if (auto* tracker = Analytics::TrackerController::Instance()) tracker->firebaseIsReady = true;
    AppServiceLink::Current().SetFirebaseIsReady(true);
}

void RemoteConfigControl::InitializeFirebase() {
    // Must come before the defaults are built, since they are read from the fields: the service
    // then falls back on the last stored values, not on those in the table.
    LoadData();
    RemoteDefaults defaults;
    defaults.reserve(kSettings.size());
    for (const Setting& s : kSettings) defaults.emplace_back(s.key, this->*s.field);
    Services::RemoteConfig().SetDefaults(defaults);
    Debug::Log("RemoteConfig configured and ready!");
    // Means configured only; isDataFetched is the flag for values that have arrived.
    isFirebaseInitialized = true;
    FetchDataAsync();
}

// Stored values are bounded as well, so an entry above its limit is held down even when no fetch
// succeeds in this run.
void RemoteConfigControl::LoadData() {
    for (const Setting& s : kSettings)
        this->*s.field = Bounded(s.key, PreferenceStore::GetInt(s.key, s.defaultValue));
}

void RemoteConfigControl::FetchDataAsync() {
    Debug::Log("Fetching data...");
    Ref<RemoteConfigControl> self(this);
    Services::RemoteConfig().Fetch(std::chrono::seconds(0), [self](FetchOutcome outcome) {
        if (RemoteConfigControl* control = self.Get()) control->FetchComplete(outcome);
    });
}

// The task's outcome is only logged; the branch taken depends on the service's lastFetchStatus.
// OnFetchDone is called after failed and pending fetches too, so a listener cannot take the call
// as proof of new values.
void RemoteConfigControl::FetchComplete(FetchOutcome fetchTask) {
    switch (fetchTask) {
        case FetchOutcome::Canceled:
            Debug::Log("Fetch canceled.");
            break;
        case FetchOutcome::Faulted:
            Debug::Log("Fetch encountered an error.");
            break;
        case FetchOutcome::Completed:
            Debug::Log("Fetch completed successfully!");
            break;
    }
    RemoteConfigService& service = Services::RemoteConfig();
    FetchInfo info = service.Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Fetched values become readable only once activated, so this precedes
            // RefrectProperties.
            service.Activate();
            Debug::Log("Remote data loaded and ready (last fetch time " +
                       LocalDateTime::Format(info.fetchTime) + ").");
            RefrectProperties();
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                Debug::Log("Fetch throttled until " + LocalDateTime::Format(info.throttledEndTime));
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                Debug::Log("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            Debug::Log("Latest Fetch call still pending.");
            break;
    }
    // Calling an empty std::function throws, hence the test.
    if (OnFetchDone) OnFetchDone();
}

std::int32_t RemoteConfigControl::ToSetting(double value) {
    // NaN has to be caught first: clamp would let it through, and converting it to an integer is
    // undefined. Clamping before the cast keeps the conversion in range: -2.9 gives -2 and 3e10
    // gives 2147483647.
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, low, high)));
}

// Each value is converted first and capped second: 7200.8 for ads_interval becomes 7200, then
// 3600.
void RemoteConfigControl::RefrectProperties() {
    RemoteConfigService& service = Services::RemoteConfig();
    for (const char* key : kReadOrder)
        this->*FieldOf(key) = Bounded(key, ToSetting(service.GetDouble(key)));
    AppServiceLink::Current().SetLoadRemoveConfigSuccess(true);
    // Runs after the capping, so the next run starts from the capped values.
    SaveData();
    Debug::Log("OnRemoteDone " + std::to_string(fullads_enable) + " --");
    // Raised last, when the fields and the store already hold the new values.
    isDataFetched = true;
}

void RemoteConfigControl::SaveData() {
    for (const Setting& s : kSettings) PreferenceStore::SetInt(s.key, this->*s.field);
}
