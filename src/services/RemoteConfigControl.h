#pragma once
#include <cstdint>
#include <functional>

#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/remote/RemoteConfigService.h"

// The twelve remote settings. Each run takes the values of the last successful fetch from the
// preference store, registers them as the service's defaults, fetches once and keeps what came
// back for the next run. It is also what marks analytics ready, once the service's dependencies
// are usable. Readers take the fields of `instance` at the moment they need a value.
class RemoteConfigControl final : public Component {
public:
    std::function<void()> OnFetchDone;
    bool isDataFetched = false;

    std::int32_t fullads_enable = 1;
    std::int32_t banner_enable = 1;
    std::int32_t startapp_enable = 0;
    std::int32_t ads_interval = 20;
    std::int32_t ads_interval_ios = 20;
    std::int32_t time_load_startapp = 6;
    std::int32_t imposter_enable = 0;
    std::int32_t level_noads = 2;
    std::int32_t iOS_Content = 0;
    std::int32_t level_active_shop = 20;
    std::int32_t level_noads_mode_delete = 2;
    std::int32_t level_unlock_mode_delete = 30;

    bool isFirebaseInitialized = false;
    // The dependency check's status code; 0 usable, 7 (unavailable, other reason) until it answers.
    std::int32_t dependencyStatus = static_cast<std::int32_t>(DependencyStatus::UnavailableOther);

    // The live component; the last one created.
    static inline Ref<RemoteConfigControl> instance;

    static void Reflect(TypeBuilder<RemoteConfigControl>& t);

    void Awake() override;
    void Start() override;

    void InitializeFirebase();
    void LoadData();
    void FetchDataAsync();
    void FetchComplete(FetchOutcome fetchTask);
    // Spelled so on purpose: the name is part of the game's interface; do not correct it.
    void RefrectProperties();
    void SaveData();

    // Remote value to setting: truncated toward zero, saturated to the int32 range, NaN as 0.
    static std::int32_t ToSetting(double value);

private:
    void OnDependencies(DependencyStatus status);
};
