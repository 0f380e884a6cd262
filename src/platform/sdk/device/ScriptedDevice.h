#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/device/DeviceService.h"

// A device that tests set up by hand and that records what the game asked of it. Also the inert
// stand-in before InstallServices (online, fixed ids, the real clock unless `now` is set).
class ScriptedDevice final : public DeviceService {
public:
    // "Vibrate(25)", "Vibrate([0,100,50],-1)", "CancelVibration", "OpenURL(market://...)", "Quit".
    std::vector<std::string> calls;
    std::vector<std::string> toasts;
    bool internetReachable = true;
    std::string uniqueIdentifier = "0123456789abcdef0123456789abcdef";
    std::string appIdentifier = "com.riddlebox.puzzle";
    bool openUrlResult = true;
    std::string storePageUrl;                     // empty: a phone, where "market://" links work
    std::chrono::system_clock::time_point now{};  // epoch: the real clock

    int Count(std::string_view call) const;

    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    void CancelVibration() override { calls.emplace_back("CancelVibration"); }
    void ShowToast(const std::string& message) override { toasts.push_back(message); }
    bool IsInternetReachable() override { return internetReachable; }
    std::string DeviceUniqueIdentifier() override { return uniqueIdentifier; }
    std::string AppIdentifier() override { return appIdentifier; }
    bool OpenURL(const std::string& url) override;
    std::string StorePageURL() override { return storePageUrl; }
    void Quit() override { calls.emplace_back("Quit"); }
    std::chrono::system_clock::time_point Now() override;
};
