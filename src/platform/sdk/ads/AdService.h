#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/sdk/ads/AdSignal.h"

// The error a failed load or show comes with. Callers log it at most; nothing branches on it.
struct AdError {
    int code = 0;
    std::string description;
};

// Where a reward was earned.
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

// The sixteen notifications, in the order in which the ad controller subscribes to them. They
// are always delivered on the main thread and never from inside the call that caused them.
struct AdEvents {
    AdSignal<> rewardedVideoAdOpened;
    AdSignal<> rewardedVideoAdClosed;
    AdSignal<bool> rewardedVideoAvailabilityChanged;
    AdSignal<> rewardedVideoAdStarted;
    AdSignal<> rewardedVideoAdEnded;
    AdSignal<const AdPlacement&> rewardedVideoAdRewarded;
    AdSignal<const AdError&> rewardedVideoAdShowFailed;
    AdSignal<> interstitialAdReady;
    AdSignal<const AdError&> interstitialAdLoadFailed;
    AdSignal<> interstitialAdShowSucceeded;
    AdSignal<const AdError&> interstitialAdShowFailed;
    AdSignal<> interstitialAdClicked;
    AdSignal<> interstitialAdOpened;
    AdSignal<> interstitialAdClosed;
    AdSignal<const AdError&> bannerAdLoadFailed;
    AdSignal<> bannerAdLoaded;

    // Drops every handler of one subscriber.
    void UnsubscribeAll(const Object& owner);
};

// The ad mediation service: an interstitial, a rewarded video and a bottom banner.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    // A diagnostic; nothing is read back.
    virtual void ValidateIntegration() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    // The standard banner size, at the bottom of the screen.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void OnApplicationPause(bool paused) = 0;

    AdEvents& events() { return _events; }

private:
    AdEvents _events;
};
