/*
 * Holds the one current object for each outside service, plus the settings, in a single registry.
 * The getters fill an empty slot with a scripted service on first use, and the Install functions
 * replace what a slot holds. There is no locking, so all calls must come from one thread.
 */
#include "platform/sdk/Services.h"

#include "platform/sdk/ads/ScriptedAdService.h"
#include "platform/sdk/analytics/ScriptedAnalytics.h"
#include "platform/sdk/device/ScriptedDevice.h"
#include "platform/sdk/remote/ScriptedRemoteConfig.h"

namespace {
struct Registry {
    std::unique_ptr<AdService> ads;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<DeviceService> device;
    ServiceSettings settings;
};
// Never destroyed: the services unregister from the engine when they go, and the engine's own
// statics may already be gone at exit. Shutdown goes through Reset().
Registry& State() {
    static Registry* registry = new Registry;
    return *registry;
}
}  // namespace

// The slot is tested on each call, so after Reset the next call builds a fresh scripted service.
// The other three getters follow the same pattern.
AdService& Services::Ads() {
    auto& slot = State().ads;
    if (!slot) slot = std::make_unique<ScriptedAdService>();
    return *slot;
}

RemoteConfigService& Services::RemoteConfig() {
    auto& slot = State().remoteConfig;
    if (!slot) slot = std::make_unique<ScriptedRemoteConfig>();
    return *slot;
}

AnalyticsService& Services::Analytics() {
    auto& slot = State().analytics;
    if (!slot) slot = std::make_unique<ScriptedAnalytics>();
    return *slot;
}

DeviceService& Services::Device() {
    auto& slot = State().device;
    if (!slot) slot = std::make_unique<ScriptedDevice>();
    return *slot;
}

const ServiceSettings& Services::Settings() {
    return State().settings;
}

void Services::SetSettings(const ServiceSettings& settings) {
    // Replaces the stored values only; services that already exist are not told.
    State().settings = settings;
}

void Services::InstallAds(std::unique_ptr<AdService> service) {
    // The previous service is destroyed by this assignment, so references obtained earlier from
    // Ads() dangle afterwards.
    State().ads = std::move(service);
}

void Services::InstallRemoteConfig(std::unique_ptr<RemoteConfigService> service) {
    State().remoteConfig = std::move(service);
}

void Services::InstallAnalytics(std::unique_ptr<AnalyticsService> service) {
    State().analytics = std::move(service);
}

void Services::InstallDevice(std::unique_ptr<DeviceService> service) {
    State().device = std::move(service);
}

void Services::Reset() {
    Registry& r = State();
    r.ads.reset();
    r.remoteConfig.reset();
    r.analytics.reset();
    r.device.reset();
    // Restored last, so a service being destroyed above can still read the settings it ran with.
    r.settings = ServiceSettings{};
}
