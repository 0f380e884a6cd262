#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/ads/AdService.h"

// An ad service that tests drive by hand: it records every call, answers readiness from plain
// fields and sends nothing on its own. Tests deliver notifications with `events().X.Emit(...)`,
// or set a reply that runs right after a call is recorded. Also the inert stand-in before
// InstallServices: nothing is ever ready.
class ScriptedAdService final : public AdService {
public:
    // "Init", "ShouldTrackNetworkState(true)", "ValidateIntegration", "LoadInterstitial",
    // "ShowInterstitial", "ShowRewardedVideo", "LoadBanner", "DisplayBanner", "HideBanner",
    // "OnApplicationPause(true)"; readiness questions are not recorded.
    std::vector<std::string> calls;
    std::string appKey;
    std::vector<std::string> adUnits;
    bool interstitialReady = false;  // a show uses it up
    bool rewardedAvailable = false;  // a show uses it up
    bool bannerDisplayed = false;
    bool paused = false;

    std::function<void()> onLoadInterstitial;
    std::function<void()> onShowInterstitial;
    std::function<void()> onShowRewardedVideo;
    std::function<void()> onLoadBanner;

    int Count(std::string_view call) const;

    void Init(const std::string& key, const std::vector<std::string>& units) override;
    void ShouldTrackNetworkState(bool track) override;
    void ValidateIntegration() override { calls.emplace_back("ValidateIntegration"); }
    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo() override;
    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;
    void OnApplicationPause(bool value) override;
};
