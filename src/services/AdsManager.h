#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/sdk/ads/AdService.h"

// The game's single ad controller. Callers never learn whether an ad was shown: they hand over
// a continuation and a placement name, and the controller runs the continuation when the game
// may go on — exactly once for an interstitial request, and for a rewarded video only after a
// reward. It keeps one interstitial loaded, backs off after load failures, holds interstitials
// back for `ads_interval` seconds of real time after a full-screen ad, retries the banner with
// an exponential delay, and reports every outcome to analytics.
class AdsManager final : public Component {
public:
    bool doneAdsInterval = true;
    std::optional<WaitForSecondsRealtime> waitRewarded;  // made in Start
    std::string adsID;                                   // the application key, from the settings
    std::int32_t waitFailTime = 0;
    std::int32_t waitFailTimeMax = 35;
    std::int32_t addWaitFailTime = 5;
    std::int32_t bannerRetryAttempt = 0;
    std::int32_t tracking_timeLoadAds = 0;

    static inline Ref<AdsManager> instance;
    // Stored continuations: each shown ad overwrites its kind's, nothing clears them.
    static inline std::function<void()> actionRewarded;
    static inline std::function<void()> actionFullAds;
    static inline std::string forceAdsPosition;
    static inline std::string rewardAdsPosition;

    AdsManager();
    static void Reflect(TypeBuilder<AdsManager>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void ShowAdUnit(std::function<void()> actionDone, std::string position,
                    bool ignore_ads_interval);
    void ShowRewardVideo(std::function<void()> actionDone, std::string position);
    void ShowBanner();
    void HideBanner();
    void CheckBanner();
    void LoadFullAds();
    bool IsReadyFullAds();
    bool IsReadyReward();
    void SetAdsInterval();
    bool CheckInternet();
    void ShowMessage(const std::string& msg);

    // Notification handlers, in the order they are subscribed.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const AdError& error);
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void OnBannerAdLoadFailedEvent(const AdError& error);
    void OnBannerAdLoadedEvent();

private:
    Routine WaitEndAdsInterval();
    Routine WaitForLoadAds(std::int32_t seconds);
    Routine WaitRewarded();
    void Subscribe();
    static int GameClockSeconds();

    // Whether the reward of the video on screen has been earned; decides what a close means.
    bool _rewardEarned = false;
};

// For a scene controller: the same requests through the one controller, with a continuation that
// runs only while `owner` still exists (a scene left meanwhile drops it). Without a controller
// the interstitial's continuation runs at once and the reward never comes.
void ShowAdUnitFor(Component& owner, std::function<void()> then, const std::string& position);
void ShowRewardVideoFor(Component& owner, std::function<void()> reward,
                        const std::string& position);
