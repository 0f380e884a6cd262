#pragma once
#include <memory>

#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/ads/AdService.h"
#include "platform/sdk/analytics/AnalyticsService.h"
#include "platform/sdk/device/DeviceService.h"
#include "platform/sdk/remote/RemoteConfigService.h"

// The current implementation of each outside service. main() installs the real ones from the
// command line (InstallServices); tests swap in scriptable ones. Until something is installed
// each slot holds an inert scriptable service, so nothing ever reaches the network by accident.
// Ask every time, keep no reference: a swap replaces the object. Main thread only.
class Services final {
public:
    Services() = delete;

    static AdService& Ads();
    static RemoteConfigService& RemoteConfig();
    static AnalyticsService& Analytics();
    static DeviceService& Device();
    static const ServiceSettings& Settings();

    // Each returns the installed object, for the caller that wants to keep driving it.
    template <typename T>
    static T& SetAds(std::unique_ptr<T> service) {
        T& ref = *service;
        InstallAds(std::move(service));
        return ref;
    }
    template <typename T>
    static T& SetRemoteConfig(std::unique_ptr<T> service) {
        T& ref = *service;
        InstallRemoteConfig(std::move(service));
        return ref;
    }
    template <typename T>
    static T& SetAnalytics(std::unique_ptr<T> service) {
        T& ref = *service;
        InstallAnalytics(std::move(service));
        return ref;
    }
    template <typename T>
    static T& SetDevice(std::unique_ptr<T> service) {
        T& ref = *service;
        InstallDevice(std::move(service));
        return ref;
    }
    static void SetSettings(const ServiceSettings& settings);

    // Back to the inert stand-ins and default settings; joins whatever worker threads the
    // services were running.
    static void Reset();

private:
    static void InstallAds(std::unique_ptr<AdService> service);
    static void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    static void InstallAnalytics(std::unique_ptr<AnalyticsService> service);
    static void InstallDevice(std::unique_ptr<DeviceService> service);
};
