/*
 * Drives interstitials, rewarded videos and the banner through Services::Ads(). Start initialises
 * the service, subscribes the handlers and schedules the first interstitial and banner loads. When
 * an ad is ready, ShowAdUnit and ShowRewardVideo store the caller's continuation in a static and
 * return; the service's events later run it, lift the pause and report the outcome.
 * doneAdsInterval gates interstitials: showing one or earning a reward clears it, and
 * WaitEndAdsInterval sets it again. LoadFullAds stamps the game clock from which the load-time
 * events are measured.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "names/Constant.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sdk/Services.h"
#include "services/AppServiceLink.h"
#include "services/Feature_AD_STATUS.h"
#include "services/RemoteConfigControl.h"
#include "services/Tracker.h"

namespace {
using Status = Analytics::Feature_AD_STATUS;

// Seconds between full-screen ads while no RemoteConfigControl exists.
constexpr float kIntervalWithoutConfig = 30;
// Seconds between the reward event and the caller's continuation.
constexpr float kRewardDelay = 0.3f;

// Reads of the switches expect a live configuration; without one the key table's defaults hold.
std::int32_t FulladsEnable() {
    const RemoteConfigControl* config = RemoteConfigControl::instance.Get();
    return config ? config->fullads_enable : 1;
}
std::int32_t BannerEnable() {
    const RemoteConfigControl* config = RemoteConfigControl::instance.Get();
    return config ? config->banner_enable : 1;
}

void LogEventFirebase(const std::string& name) {
    AppServiceLink::Current().LogEventFirebase(name);
}
void PauseGameShowAds(bool pause) {
    AppServiceLink::Current().PauseGameShowAds(pause);
}

// The position is the placement name the caller passed in, kept in forceAdsPosition or
// rewardAdsPosition because the outcome arrives in a later event.
void SendAdStatus(Status::ACTION_NAME action, const std::string& position,
                  Status::STATUS_RESULT result, Status::STATUS_INTERNET internet) {
    Analytics::Tracker::LogEvent(Status{.action_name = action,
                                        .status_Ad_position = position,
                                        .status_result = result,
                                        .status_internet = internet});
}
}  // namespace

RIDDLEBOX_COMPONENT(AdsManager);

AdsManager::AdsManager() : adsID(Services::Settings().ads.appKey) {}

void AdsManager::Reflect(TypeBuilder<AdsManager>& t) {
    t.Field("doneAdsInterval", &AdsManager::doneAdsInterval)
        .Field("adsID", &AdsManager::adsID)
        .Field("waitFailTime", &AdsManager::waitFailTime)
        .Field("waitFailTimeMax", &AdsManager::waitFailTimeMax)
        .Field("addWaitFailTime", &AdsManager::addWaitFailTime)
        .Field("bannerRetryAttempt", &AdsManager::bannerRetryAttempt)
        .Field("tracking_timeLoadAds", &AdsManager::tracking_timeLoadAds);
    // Invoke names LoadFullAds and CheckBanner by these same strings in Start and after a banner
    // failure, so a rename has to change both places.
    t.Operation("LoadFullAds", &AdsManager::LoadFullAds)
        .Operation("CheckBanner", &AdsManager::CheckBanner)
        .Operation("ShowBanner", &AdsManager::ShowBanner)
        .Operation("HideBanner", &AdsManager::HideBanner)
        .Operation("SetAdsInterval", &AdsManager::SetAdsInterval);
}

// Drops the fraction, so differences are between whole seconds: a load asked for at 10.9 and ready
// at 12.1 is reported as 12 - 10 = 2.
int AdsManager::GameClockSeconds() {
    return static_cast<int>(Time::time);
}

// The first controller wins: a later one destroys its own game object and returns before touching
// instance, so callers keep the one already in use.
void AdsManager::Awake() {
    if (instance.IsValid() && instance.Get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
    waitRewarded.emplace(kRewardDelay);
    AdService& ads = Services::Ads();
    ads.Init(adsID, {"rewardedvideo", "interstitial", "banner"});
    ads.ShouldTrackNetworkState(true);
    ads.ValidateIntegration();
    Invoke("LoadFullAds", 1);
    // The handlers are in place before the delayed LoadFullAds and CheckBanner run, so the results
    // of those first loads are heard.
    Subscribe();
    Invoke("CheckBanner", 2);
}

// The lambdas capture this, so they are valid only while the component lives. Each subscription
// names the component as its owner, which is what lets OnDestroy remove them together.
void AdsManager::Subscribe() {
    AdEvents& e = Services::Ads().events();
    e.rewardedVideoAdOpened.Subscribe(*this, [this] { RewardedVideoAdOpenedEvent(); });
    e.rewardedVideoAdClosed.Subscribe(*this, [this] { RewardedVideoAdClosedEvent(); });
    e.rewardedVideoAvailabilityChanged.Subscribe(
        *this, [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    e.rewardedVideoAdStarted.Subscribe(*this, [this] { RewardedVideoAdStartedEvent(); });
    e.rewardedVideoAdEnded.Subscribe(*this, [this] { RewardedVideoAdEndedEvent(); });
    e.rewardedVideoAdRewarded.Subscribe(
        *this, [this](const AdPlacement& p) { RewardedVideoAdRewardedEvent(p); });
    e.rewardedVideoAdShowFailed.Subscribe(
        *this, [this](const AdError& err) { RewardedVideoAdShowFailedEvent(err); });
    e.interstitialAdReady.Subscribe(*this, [this] { InterstitialAdReadyEvent(); });
    e.interstitialAdLoadFailed.Subscribe(
        *this, [this](const AdError& err) { InterstitialAdLoadFailedEvent(err); });
    e.interstitialAdShowSucceeded.Subscribe(*this, [this] { InterstitialAdShowSucceededEvent(); });
    e.interstitialAdShowFailed.Subscribe(
        *this, [this](const AdError& err) { InterstitialAdShowFailedEvent(err); });
    e.interstitialAdClicked.Subscribe(*this, [this] { InterstitialAdClickedEvent(); });
    e.interstitialAdOpened.Subscribe(*this, [this] { InterstitialAdOpenedEvent(); });
    e.interstitialAdClosed.Subscribe(*this, [this] { InterstitialAdClosedEvent(); });
    e.bannerAdLoadFailed.Subscribe(*this,
                                   [this](const AdError& err) { OnBannerAdLoadFailedEvent(err); });
    e.bannerAdLoaded.Subscribe(*this, [this] { OnBannerAdLoadedEvent(); });
}

void AdsManager::OnDestroy() {
    // Without this the service would go on calling lambdas that hold a pointer to a destroyed
    // component.
    Services::Ads().events().UnsubscribeAll(*this);
}

void AdsManager::OnApplicationPause(bool paused) {
    Services::Ads().OnApplicationPause(paused);
}

// Interstitials ------------------------------------------------------------------------------

void AdsManager::ShowAdUnit(std::function<void()> actionDone, std::string position,
                            bool ignore_ads_interval) {
    // Only 0 switches interstitials off. The continuation still runs, so the game goes on as if
    // the ad were over.
    if (std::int32_t enable = FulladsEnable(); enable == 0) {
        Debug::Log("fullads_enable_" + std::to_string(enable));
        if (actionDone) actionDone();
        return;
    }
    // Copied, not moved, because position is read again for the event name below. Later events
    // carry no placement, so the handlers take it from this static.
    forceAdsPosition = position;
    // ignore_ads_interval skips only this wait; the remote switch above and the readiness test
    // below still apply.
    if (!doneAdsInterval && !ignore_ads_interval) {
        Debug::Log("miss time");
        if (actionDone) actionDone();
        return;
    }
    if (IsReadyFullAds()) {
        Debug::Log("ad ready");
        // Closes the gate before the ad appears, so another request that respects the interval is
        // turned away meanwhile. The continuation is stored before ShowInterstitial so that it is
        // in place for whichever event follows.
        doneAdsInterval = false;
        actionFullAds = std::move(actionDone);
        Services::Ads().ShowInterstitial();
        LogEventFirebase("InterstitialAd_Show_Time_" +
                         std::to_string(GameClockSeconds() - tracking_timeLoadAds));
        return;
    }
    Debug::Log("ad not ready");
    // Asks for an ad for a later request; this one does not wait for it, and its continuation runs
    // at once.
    LoadFullAds();
    if (actionDone) actionDone();
    LogEventFirebase("InterstitialNotReady");
    if (CheckInternet()) {
        SendAdStatus(Status::ACTION_NAME::_force_ads, forceAdsPosition,
                     Status::STATUS_RESULT::_fail, Status::STATUS_INTERNET::_yes);
        LogEventFirebase("InterstitialNotReady_InternetReady");
        LogEventFirebase("InterstitialNotReady_InternetReady_Pos_" + position);
    } else {
        SendAdStatus(Status::ACTION_NAME::_force_ads, forceAdsPosition,
                     Status::STATUS_RESULT::_fail, Status::STATUS_INTERNET::_no);
        LogEventFirebase("InterstitialNotReady_InternetNotReady");
    }
    LogEventFirebase("InterstitialNotReady_Time_" +
                     std::to_string(GameClockSeconds() - tracking_timeLoadAds));
}

// Offline it neither asks for an ad nor moves the time stamp. A later ShowAdUnit that finds
// nothing ready calls it again.
void AdsManager::LoadFullAds() {
    if (!CheckInternet()) return;
    Services::Ads().LoadInterstitial();
    tracking_timeLoadAds = GameClockSeconds();
}

bool AdsManager::IsReadyFullAds() {
    return Services::Ads().IsInterstitialReady();
}

// Starts the waiting period without an ad having been shown.
void AdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    StartCoroutine(WaitEndAdsInterval());
}

Routine AdsManager::WaitEndAdsInterval() {
    const RemoteConfigControl* config = RemoteConfigControl::instance.Get();
    // Read once as the wait begins, so a configuration that changes meanwhile counts from the next
    // wait.
    float interval = config ? static_cast<float>(config->ads_interval) : kIntervalWithoutConfig;
    co_await WaitForSecondsRealtime(interval);
    doneAdsInterval = true;
}

Routine AdsManager::WaitForLoadAds(std::int32_t seconds) {
    co_await WaitForSecondsRealtime(static_cast<float>(seconds));
    LoadFullAds();
}

void AdsManager::InterstitialAdReadyEvent() {
    waitFailTime = 0;
    LogEventFirebase("InterstitialAdLoadedEvent");
    // The seconds become part of the event name because these events take no parameters.
    LogEventFirebase("InterstitialAdLoadedEvent_TimeLoad_" +
                     std::to_string(GameClockSeconds() - tracking_timeLoadAds));
}

void AdsManager::InterstitialAdLoadFailedEvent(const AdError&) {
    // The delay grows by a step per failure and then stays at the limit: with the defaults 5, 10,
    // 15 and so on up to 35 seconds from the seventh failure in a row. A loaded or closed
    // interstitial sets it back to 0.
    if (waitFailTime < waitFailTimeMax) waitFailTime += addWaitFailTime;
    StartCoroutine(WaitForLoadAds(waitFailTime));
}

void AdsManager::InterstitialAdShowSucceededEvent() {}

void AdsManager::InterstitialAdShowFailedEvent(const AdError&) {
    // The caller's flow must go on even though no ad was seen, so the continuation runs here as it
    // does after a close.
    if (actionFullAds) actionFullAds();
    PauseGameShowAds(false);
    SendAdStatus(Status::ACTION_NAME::_force_ads, forceAdsPosition, Status::STATUS_RESULT::_fail,
                 Status::STATUS_INTERNET::_yes);
    LogEventFirebase("InterstitialAdShowFailedEvent");
}

void AdsManager::InterstitialAdClickedEvent() {
    LogEventFirebase("InterstitialAdClickEvent");
    LogEventFirebase("InterstitialAdClickEvent_" + forceAdsPosition);
}

void AdsManager::InterstitialAdOpenedEvent() {
    PauseGameShowAds(true);
}

// Runs the continuation, starts a new wait for the interval and requests the next interstitial at
// once, so that loading can use the waiting time. The load back-off starts again from 0.
void AdsManager::InterstitialAdClosedEvent() {
    if (actionFullAds) actionFullAds();
    waitFailTime = 0;
    doneAdsInterval = false;
    // The wait begins at the close, not at the show, so time spent watching the ad is not counted
    // in it.
    StartCoroutine(WaitEndAdsInterval());
    LoadFullAds();
    PauseGameShowAds(false);
    SendAdStatus(Status::ACTION_NAME::_force_ads, forceAdsPosition, Status::STATUS_RESULT::_succeed,
                 Status::STATUS_INTERNET::_yes);
    LogEventFirebase("InterstitialAdClosedEvent");
    LogEventFirebase("InterstitialAdClosedEvent_" + forceAdsPosition);
}

// Rewarded video ------------------------------------------------------------------------------

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, std::string position) {
    rewardAdsPosition = position;
    if (IsReadyReward()) {
        actionRewarded = std::move(actionDone);
        Services::Ads().ShowRewardedVideo();
        return;
    }
    ShowMessage(Constant::NOTI_NO_INTERNET);
    LogEventFirebase("RewardedVideoAdNotReady");
    if (CheckInternet()) {
        SendAdStatus(Status::ACTION_NAME::_ads_reward, rewardAdsPosition,
                     Status::STATUS_RESULT::_fail, Status::STATUS_INTERNET::_yes);
        LogEventFirebase("RewardedVideoAdNotReady_InternetReady");
        LogEventFirebase("RewardedVideoAdNotReady_InternetReady_Pos_" + position);
    } else {
        SendAdStatus(Status::ACTION_NAME::_ads_reward, rewardAdsPosition,
                     Status::STATUS_RESULT::_fail, Status::STATUS_INTERNET::_no);
        LogEventFirebase("RewardedVideoAdNotReady_InternetNotReady");
    }
}

bool AdsManager::IsReadyReward() {
    return Services::Ads().IsRewardedVideoAvailable();
}

void AdsManager::RewardedVideoAdOpenedEvent() {
    // Forgets the reward of the previous video; otherwise closing this one early would look like a
    // rewarded close and leave the pause on.
    _rewardEarned = false;
    PauseGameShowAds(true);
}

// A video closed before its reward would otherwise leave the game paused (where the pause
// acts): lift it. No continuation and no analytics, since nothing was earned. A reward that
// arrives after the close still counts and lifts the pause again, which is harmless.
void AdsManager::RewardedVideoAdClosedEvent() {
    if (!_rewardEarned) PauseGameShowAds(false);
}

void AdsManager::RewardedVideoAvailabilityChangedEvent(bool) {}
void AdsManager::RewardedVideoAdStartedEvent() {}
void AdsManager::RewardedVideoAdEndedEvent() {}

// Marks the video as earned, so the close handler leaves the pause alone, and lifts the pause
// itself. The continuation follows kRewardDelay later through WaitRewarded.
void AdsManager::RewardedVideoAdRewardedEvent(const AdPlacement&) {
    _rewardEarned = true;
    // A rewarded video also restarts the interstitial interval, so a request that respects it is
    // held back after the video too.
    doneAdsInterval = false;
    StartCoroutine(WaitEndAdsInterval());
    if (actionRewarded) StartCoroutine(WaitRewarded());
    PauseGameShowAds(false);
    SendAdStatus(Status::ACTION_NAME::_ads_reward, rewardAdsPosition,
                 Status::STATUS_RESULT::_succeed, Status::STATUS_INTERNET::_yes);
    LogEventFirebase("RewardedVideoAdRewardedEvent");
    LogEventFirebase("RewardedVideoAdRewardedEvent_" + rewardAdsPosition);
}

Routine AdsManager::WaitRewarded() {
    // Start normally makes the waiter; this covers a reward handled before Start has run.
    if (!waitRewarded) waitRewarded.emplace(kRewardDelay);
    co_await *waitRewarded;
    // Tested again because the static is read after the delay, not captured when the reward
    // arrived.
    if (actionRewarded) actionRewarded();
}

// Lifts the pause and reports the failure but leaves actionRewarded unrun, as nothing was earned.
void AdsManager::RewardedVideoAdShowFailedEvent(const AdError&) {
    PauseGameShowAds(false);
    SendAdStatus(Status::ACTION_NAME::_ads_reward, rewardAdsPosition, Status::STATUS_RESULT::_fail,
                 Status::STATUS_INTERNET::_yes);
    LogEventFirebase("RewardedVideoAdShowFailedEvent");
}

// Banner ----------------------------------------------------------------------------------------

void AdsManager::CheckBanner() {
    if (BannerEnable() >= 1) {
        Debug::Log("active banner");
        Services::Ads().LoadBanner();
        Services::Ads().DisplayBanner();
    } else {
        Debug::Log("hide banner");
    }
}

void AdsManager::ShowBanner() {
    // Displays without loading; the load is requested in CheckBanner.
    if (BannerEnable() >= 1) Services::Ads().DisplayBanner();
}

void AdsManager::HideBanner() {
    Services::Ads().HideBanner();
}

void AdsManager::OnBannerAdLoadedEvent() {
    bannerRetryAttempt = 0;
    LogEventFirebase("BannerAdLoadedEvent");
}

void AdsManager::OnBannerAdLoadFailedEvent(const AdError&) {
    ++bannerRetryAttempt;
    // Doubles the delay with each failure in a row: 2 seconds after the first, 4 after the second,
    // and 64 from the sixth on, where min holds the exponent. A successful load resets the count,
    // so the next failure waits 2 seconds again.
    float delay = std::pow(2.f, static_cast<float>(std::min(6, bannerRetryAttempt)));
    Invoke("CheckBanner", delay);
    LogEventFirebase("BannerAdLoadFailedEvent");
}

// Device ----------------------------------------------------------------------------------------

bool AdsManager::CheckInternet() {
    // Asked afresh on each call; it decides whether LoadFullAds sends a request and which internet
    // status a not-ready report carries.
    return Services::Device().IsInternetReachable();
}

void AdsManager::ShowMessage(const std::string& msg) {
    Services::Device().ShowToast(msg);
}
