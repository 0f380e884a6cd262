/*
 * Removes one subscriber from all the ad notifications in a single call, so that an owner need not
 * remember which ones it subscribed to.
 */
#include "platform/sdk/ads/AdService.h"

// A signal added to AdEvents needs its own line here, or its handlers would outlast this call.
void AdEvents::UnsubscribeAll(const Object& owner) {
    rewardedVideoAdOpened.Unsubscribe(owner);
    rewardedVideoAdClosed.Unsubscribe(owner);
    rewardedVideoAvailabilityChanged.Unsubscribe(owner);
    rewardedVideoAdStarted.Unsubscribe(owner);
    rewardedVideoAdEnded.Unsubscribe(owner);
    rewardedVideoAdRewarded.Unsubscribe(owner);
    rewardedVideoAdShowFailed.Unsubscribe(owner);
    interstitialAdReady.Unsubscribe(owner);
    interstitialAdLoadFailed.Unsubscribe(owner);
    interstitialAdShowSucceeded.Unsubscribe(owner);
    interstitialAdShowFailed.Unsubscribe(owner);
    interstitialAdClicked.Unsubscribe(owner);
    interstitialAdOpened.Unsubscribe(owner);
    interstitialAdClosed.Unsubscribe(owner);
    bannerAdLoadFailed.Unsubscribe(owner);
    bannerAdLoaded.Unsubscribe(owner);
}
