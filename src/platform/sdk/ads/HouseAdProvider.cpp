/*
 * Simulates an ad network on a clock: a load request only stores a due time, and BeginFrame later
 * draws its outcome from the seeded random generator. Interstitial and rewarded units move from
 * Idle to Loading to Ready and go back to Idle when shown, while _card holds the one ad on screen
 * and shuts out a second. Requests and card closings change state at once but queue their
 * notifications through Deliver, and BeginFrame runs that queue last. Init must come first, since
 * loads are refused without it and the first rewarded load starts there.
 */
#include "platform/sdk/ads/HouseAdProvider.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace {
// Slack in seconds against rounding: a due time of 1.0 counts as reached at 0.99999995, where an
// exact comparison would wait for one more frame.
constexpr double kClockEpsilon = 1e-7;

const AdError kNoInternet{1, "no internet connection"};
const AdError kLoadError{2, "the house ad failed to load"};
const AdError kNoFill{3, "no house ad to fill the request"};
const AdError kNotInitialised{4, "Init was not called"};
const AdError kNothingLoaded{5, "no ad is loaded"};
const AdError kShowError{6, "the house ad failed to show"};
const AdError kBusy{7, "another ad is on screen"};

double Now() {
    return Time::realtimeSinceStartup;
}
bool Reached(double time) {
    return Now() + kClockEpsilon >= time;
}

bool IsAppKey(const std::string& key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}
}  // namespace

HouseAdProvider::HouseAdProvider(ServiceSettings::Ads settings, std::function<bool()> isOnline)
    : _settings(settings), _isOnline(std::move(isOnline)), _rng(settings.seed) {
    Engine::AddSystem(this);
}

HouseAdProvider::~HouseAdProvider() {
    Engine::RemoveSystem(this);
}

void HouseAdProvider::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    if (!IsAppKey(appKey))
        Debug::LogWarning("house ads: application key '" + appKey +
                          "' is not 8 lowercase hexadecimal characters");
    _initialised = true;
    // Without this unit no rewarded video loads: later loads start only from a ready video or a
    // failed load, and both need this first one.
    _rewardedUnit = std::find(adUnits.begin(), adUnits.end(), "rewardedvideo") != adUnits.end();
    // Video networks fetch their first video on their own as soon as they are set up.
    if (_rewardedUnit) StartLoad(_rewarded, _rewardedDue);
}

void HouseAdProvider::ValidateIntegration() {
    if (!_initialised) Debug::LogWarning("house ads: ValidateIntegration before Init");
}

// Only an idle unit starts loading. A repeated request leaves the due time alone and brings no
// second notification, and a unit that is already Ready stays so without a new one.
void HouseAdProvider::StartLoad(Unit& unit, double& due) {
    if (unit != Unit::Idle) return;
    unit = Unit::Loading;
    due = Now() + _settings.loadLatency;
}

void HouseAdProvider::LoadInterstitial() {
    if (!_initialised) {
        Deliver([this] { events().interstitialAdLoadFailed.Emit(kNotInitialised); });
        return;
    }
    StartLoad(_interstitial, _interstitialDue);
}

void HouseAdProvider::LoadBanner() {
    if (!_initialised) {
        Deliver([this] { events().bannerAdLoadFailed.Emit(kNotInitialised); });
        return;
    }
    if (_bannerLoading) return;
    _bannerLoading = true;
    _bannerDue = Now() + _settings.loadLatency;
}

// The checks run in order and the first failure names the error; being offline is tested before
// any random number is drawn. With a loadFailureRate of 0.1 and a fillRate of 0.5, an online load
// fills 0.9 * 0.5 = 45% of the time. On success the error is left untouched.
bool HouseAdProvider::DrawLoad(double fillRate, AdError& error) {
    if (_isOnline && !_isOnline()) {
        error = kNoInternet;
        return false;
    }
    if (Draw(_settings.loadFailureRate)) {
        error = kLoadError;
        return false;
    }
    if (!Draw(fillRate)) {
        error = kNoFill;
        return false;
    }
    return true;
}

void HouseAdProvider::ShowInterstitial() {
    if (_card != Card::None) {
        Deliver([this] { events().interstitialAdShowFailed.Emit(kBusy); });
        return;
    }
    if (_interstitial != Unit::Ready) {
        Deliver([this] { events().interstitialAdShowFailed.Emit(kNothingLoaded); });
        return;
    }
    _interstitial = Unit::Idle;  // an ad is shown once, whatever happens
    if (Draw(_settings.showFailureRate)) {
        Deliver([this] { events().interstitialAdShowFailed.Emit(kShowError); });
        return;
    }
    _card = Card::Interstitial;
    _cardShownAt = Now();
    Deliver([this] { events().interstitialAdOpened.Emit(); });
    Deliver([this] { events().interstitialAdShowSucceeded.Emit(); });
}

void HouseAdProvider::ShowRewardedVideo() {
    if (_card != Card::None) {
        Deliver([this] { events().rewardedVideoAdShowFailed.Emit(kBusy); });
        return;
    }
    if (_rewarded != Unit::Ready) {
        Deliver([this] { events().rewardedVideoAdShowFailed.Emit(kNothingLoaded); });
        return;
    }
    _rewarded = Unit::Idle;
    Deliver([this] { events().rewardedVideoAvailabilityChanged.Emit(false); });
    // Works only because the unit was set to Idle above. The next video loads while this one
    // plays, and it does so even when the show fails just below.
    StartLoad(_rewarded, _rewardedDue);
    if (Draw(_settings.showFailureRate)) {
        Deliver([this] { events().rewardedVideoAdShowFailed.Emit(kShowError); });
        return;
    }
    _card = Card::Rewarded;
    _cardShownAt = Now();
    Deliver([this] { events().rewardedVideoAdOpened.Emit(); });
    Deliver([this] { events().rewardedVideoAdStarted.Emit(); });
}

double HouseAdProvider::CountdownLeft() const {
    double elapsed = Now() - _cardShownAt;
    switch (_card) {
        case Card::Interstitial:
            return std::max(0.0, _settings.closeCountdown - elapsed);
        case Card::Rewarded:
            return std::max(0.0, _settings.rewardedDuration - elapsed);
        case Card::None:
            break;
    }
    return 0;
}

bool HouseAdProvider::CanClose() const {
    if (_card == Card::Interstitial) return Reached(_cardShownAt + _settings.closeCountdown);
    return _card == Card::Rewarded;
}

void HouseAdProvider::CloseCard() {
    if (_card == Card::Interstitial) {
        if (CanClose()) CloseInterstitial();
    } else if (_card == Card::Rewarded) {
        // Only the closed notification is queued here; the reward comes solely from
        // FinishRewarded. Clearing the card at once makes a second press do nothing.
        _card = Card::None;
        Deliver([this] { events().rewardedVideoAdClosed.Emit(); });
    }
}

void HouseAdProvider::ClickCard() {
    if (_card == Card::Interstitial) Deliver([this] { events().interstitialAdClicked.Emit(); });
}

void HouseAdProvider::CloseInterstitial() {
    _card = Card::None;
    Deliver([this] { events().interstitialAdClosed.Emit(); });
}

void HouseAdProvider::FinishRewarded() {
    _card = Card::None;
    Deliver([this] { events().rewardedVideoAdEnded.Emit(); });
    Deliver([this] {
        events().rewardedVideoAdRewarded.Emit(AdPlacement{"DefaultRewardedVideo", "Hint", 1});
    });
    Deliver([this] { events().rewardedVideoAdClosed.Emit(); });
}

void HouseAdProvider::Deliver(std::function<void()> notification) {
    _pending.push_back(std::move(notification));
}

void HouseAdProvider::BeginFrame() {
    AdError error;
    if (_interstitial == Unit::Loading && Reached(_interstitialDue)) {
        if (DrawLoad(_settings.fillRate, error)) {
            _interstitial = Unit::Ready;
            Deliver([this] { events().interstitialAdReady.Emit(); });
        } else {
            _interstitial = Unit::Idle;
            // The error is captured by copy because the banner load below may overwrite the
            // variable before the queue runs.
            Deliver([this, error] { events().interstitialAdLoadFailed.Emit(error); });
        }
    }
    if (_rewarded == Unit::Loading && Reached(_rewardedDue)) {
        if (DrawLoad(_settings.fillRate, error)) {
            _rewarded = Unit::Ready;
            Deliver([this] { events().rewardedVideoAvailabilityChanged.Emit(true); });
        } else {
            _rewarded = Unit::Idle;
            // A failed rewarded load sends no notification, it just tries again. With loadLatency
            // 1 and rewardedRetry 5, a load begun at 0 fails at 1, restarts at 6 and settles at 7.
            _rewardedRetryAt = Now() + _settings.rewardedRetry;
        }
    }
    if (_rewarded == Unit::Idle && _rewardedRetryAt >= 0 && Reached(_rewardedRetryAt)) {
        _rewardedRetryAt = -1;
        StartLoad(_rewarded, _rewardedDue);
    }
    if (_bannerLoading && Reached(_bannerDue)) {
        _bannerLoading = false;
        bool filled = DrawLoad(_settings.bannerFillRate, error);
        // A reload that fails also clears a banner loaded earlier, so bannerVisible turns false;
        // until the due time the old one stays.
        _bannerLoaded = filled;
        if (filled)
            Deliver([this] { events().bannerAdLoaded.Emit(); });
        else
            Deliver([this, error] { events().bannerAdLoadFailed.Emit(error); });
    }

    double elapsed = Now() - _cardShownAt + kClockEpsilon;
    if (_card == Card::Interstitial) {
        // An explicit autoClose wins; otherwise a player at the view closes the card, and
        // without one it closes itself at the end of its countdown.
        double closeAt = _settings.autoClose >= 0 ? _settings.autoClose
                         : _viewAttached          ? -1
                                                  : _settings.closeCountdown;
        // A negative closeAt leaves the card waiting for CloseCard; an autoClose of 0 closes it at
        // the first BeginFrame after it was shown.
        if (closeAt >= 0 && elapsed >= closeAt) CloseInterstitial();
    } else if (_card == Card::Rewarded && elapsed >= _settings.rewardedDuration) {
        FinishRewarded();
    }

    // Handlers may call back into the service; what they cause waits for the next frame.
    std::vector<std::function<void()>> batch;
    // Swapping leaves _pending empty, so a handler that leads to Deliver adds to the fresh queue
    // instead of growing the vector being looped over.
    batch.swap(_pending);
    for (auto& notification : batch) notification();
}
