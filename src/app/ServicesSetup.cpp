/*
 * Turns the launch options and the settings file into a set of installed services. The settings
 * are read first because the device, the ads, remote configuration and analytics are all built
 * from them. Ads, remote configuration and analytics share one connectivity check, which asks the
 * installed device. The overlay comes last, since toasts are wired into that same device. Bad
 * settings lower the result to false but do not stop the installation.
 */
#include "app/ServicesSetup.h"

#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Canvas.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/ads/HouseAdProvider.h"
#include "platform/sdk/ads/HouseAdView.h"
#include "platform/sdk/analytics/QueuedAnalytics.h"
#include "platform/sdk/device/DesktopDevice.h"
#include "platform/sdk/device/InstallId.h"
#include "platform/sdk/device/LocalDateTime.h"
#include "platform/sdk/device/ToastView.h"
#include "platform/sdk/net/FileUrl.h"
#include "platform/sdk/remote/CurlRemoteConfig.h"
#include "platform/store/DataFolder.h"

namespace {
constexpr const char* kDefaultsDocument = "remote_config_defaults.json";

// Handed to the providers as a callback, so connectivity is asked of the device at each call
// rather than fixed at start. It relies on a device having been installed before the first call.
bool IsOnline() {
    return Services::Device().IsInternetReachable();
}

std::string DefaultRemoteUrl() {
    std::filesystem::path file = Resources::FindFile(kDefaultsDocument);
    if (file.empty()) {
        Debug::LogWarning(std::string("remote config: no ") + kDefaultsDocument +
                          " in the asset folders; fetches will fail");
        return {};
    }
    // The path is made absolute first, so the URL does not depend on the working directory.
    return FileUrl(std::filesystem::absolute(file).string());
}
// The ads and toasts the player sees, on a canvas above everything, surviving scene changes.
void InstallOverlay(bool headless, DesktopDevice& device) {
    GameObject* root = GameObject::Create("ServiceOverlay");
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    GameObject::DontDestroyOnLoad(root);
    HouseAdView::Create(*root, !headless);
    Ref<ToastView> toast = ToastView::Create(*root);
    // The device keeps this callback, so it holds a Ref and looks the view up for each message;
    // once the view is gone, messages are dropped.
    device.SetToastPresenter([toast](const std::string& message) {
        if (ToastView* view = toast.Get()) view->Show(message);
    });
}
}  // namespace

bool InstallServices(const ServicesLaunch& launch) {
    bool ok = true;
    ServiceSettings settings;
    RunSettings ownRun;
    // Settings go straight into the caller's object when one is given; otherwise a local one
    // receives them, so the clock check below works either way.
    RunSettings& run = launch.run ? *launch.run : ownRun;
    if (!launch.settingsFile.empty()) {
        std::string error;
        settings = ServiceSettings::Load(launch.settingsFile, error,
                                         [&run](SettingsReader& top) { run.Read(top); });
        ok = error.empty();
    }
    DesktopDevice::Options device{.headless = launch.headless,
                                  .offline = launch.offline,
                                  .internet = settings.internet,
                                  .appId = settings.appId,
                                  .installId = InstallId::LoadOrCreate(DataFolder::Get()),
                                  .storePageUrl = settings.rate.url};
    if (!run.clock.empty()) {
        device.clockStart = LocalDateTime::Parse(run.clock);
        // A clock that does not parse leaves clockStart empty, the same as when none was
        // configured, and installation goes on with a false result.
        if (!device.clockStart) {
            Debug::LogError("settings " + launch.settingsFile + ": clock: expected \"" +
                            "YYYY-MM-DD HH:MM:SS\" (a real date up to 2261), got \"" + run.clock +
                            "\"");
            ok = false;
        }
    }
    Services::SetSettings(settings);
    // The reference keeps the concrete type, which the overlay needs for setting the toast
    // presenter.
    DesktopDevice& desktop = Services::SetDevice(std::make_unique<DesktopDevice>(device));
    Services::SetAds(std::make_unique<HouseAdProvider>(settings.ads, IsOnline));
    Services::SetRemoteConfig(std::make_unique<CurlRemoteConfig>(CurlRemoteConfig::Options{
        .url = settings.remoteConfig.url.empty() ? DefaultRemoteUrl() : settings.remoteConfig.url,
        .connectTimeout = settings.remoteConfig.connectTimeout,
        .timeout = settings.remoteConfig.timeout,
        .isOnline = IsOnline}));
    const std::filesystem::path& data = DataFolder::Get();
    Services::SetAnalytics(std::make_unique<QueuedAnalytics>(QueuedAnalytics::Options{
        .queueFile = data.empty() ? std::filesystem::path() : data / "analytics.db",
        .settings = settings.analytics,
        .isOnline = IsOnline}));
    InstallOverlay(launch.headless, desktop);
    return ok;
}
