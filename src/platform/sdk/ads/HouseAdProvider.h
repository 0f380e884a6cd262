#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/ads/AdService.h"

// The desktop ad service: the game's own house ads, served locally. Load latency, fill and
// failures come from the settings, so every path of the ad controller can be forced by hand.
// Time is real time as the engine counts it (simulated in headless runs). Notifications are
// queued and delivered at the start of the next frame, never from inside the call that caused
// them. Drawing is someone else's: an overlay view reads `card()`, `CountdownLeft()` and
// `bannerVisible()` and calls `CloseCard()` / `ClickCard()`. With no player at a view the cards
// close themselves when their countdown ends, so headless runs never wait; the autoClose setting,
// when given, decides instead.
class HouseAdProvider final : public AdService, public EngineSystem {
public:
    enum class Card { None, Interstitial, Rewarded };

    // `isOnline` is asked at every load: offline, nothing loads.
    HouseAdProvider(ServiceSettings::Ads settings, std::function<bool()> isOnline);
    ~HouseAdProvider() override;
    HouseAdProvider(const HouseAdProvider&) = delete;
    HouseAdProvider& operator=(const HouseAdProvider&) = delete;

    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void ShouldTrackNetworkState(bool track) override { _trackNetwork = track; }
    void ValidateIntegration() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return _interstitial == Unit::Ready; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override { return _rewarded == Unit::Ready; }
    void ShowRewardedVideo() override;
    void LoadBanner() override;
    void DisplayBanner() override { _bannerDisplayed = true; }
    void HideBanner() override { _bannerDisplayed = false; }
    void OnApplicationPause(bool paused) override { _paused = paused; }

    void BeginFrame() override;

    // The player's side ---------------------------------------------------------------------
    Card card() const { return _card; }
    // Interstitial: seconds until it may be closed. Rewarded: seconds until the reward.
    double CountdownLeft() const;
    bool CanClose() const;
    // Interstitial: closes it once the countdown is over. Rewarded: closes it without a reward.
    void CloseCard();
    void ClickCard();
    bool bannerVisible() const { return _bannerLoaded && _bannerDisplayed; }
    // An overlay view says it is on screen; without one, cards close themselves.
    void SetViewAttached(bool attached) { _viewAttached = attached; }
    bool initialised() const { return _initialised; }

private:
    enum class Unit { Idle, Loading, Ready };

    void StartLoad(Unit& unit, double& due);
    // Draws the outcome of a load that is due: true when filled, else the error to report.
    bool DrawLoad(double fillRate, AdError& error);
    bool Draw(double rate) { return std::uniform_real_distribution<double>(0, 1)(_rng) < rate; }
    void Deliver(std::function<void()> notification);
    void FinishRewarded();
    void CloseInterstitial();

    ServiceSettings::Ads _settings;
    std::function<bool()> _isOnline;
    std::mt19937 _rng;
    std::vector<std::function<void()>> _pending;

    bool _initialised = false;
    bool _trackNetwork = false;
    bool _paused = false;
    bool _viewAttached = false;
    bool _rewardedUnit = false;

    Unit _interstitial = Unit::Idle;
    double _interstitialDue = 0;
    Unit _rewarded = Unit::Idle;
    double _rewardedDue = 0;
    double _rewardedRetryAt = -1;  // < 0: no retry scheduled
    bool _bannerLoading = false;
    double _bannerDue = 0;
    bool _bannerLoaded = false;
    bool _bannerDisplayed = false;

    Card _card = Card::None;
    double _cardShownAt = 0;
};
