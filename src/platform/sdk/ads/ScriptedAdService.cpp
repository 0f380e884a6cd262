/*
 * Calls are logged by name, then update the plain fields, and loads and shows finish by running
 * the test's reply, if one is set, before they return. Nothing is queued here, so a notification
 * emitted from a reply goes out inside the call that caused it.
 */
#include "platform/sdk/ads/ScriptedAdService.h"

#include <algorithm>

namespace {
void Reply(const std::function<void()>& reply) {
    if (reply) reply();
}
std::string Flag(const char* call, bool value) {
    return std::string(call) + (value ? "(true)" : "(false)");
}
}  // namespace

// Matches the whole entry: Count("OnApplicationPause") stays 0 after a pause, since the entry
// reads "OnApplicationPause(true)".
int ScriptedAdService::Count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ScriptedAdService::Init(const std::string& key, const std::vector<std::string>& units) {
    calls.emplace_back("Init");
    appKey = key;
    adUnits = units;
}

void ScriptedAdService::ShouldTrackNetworkState(bool track) {
    calls.push_back(Flag("ShouldTrackNetworkState", track));
}

void ScriptedAdService::LoadInterstitial() {
    calls.emplace_back("LoadInterstitial");
    Reply(onLoadInterstitial);
}

void ScriptedAdService::ShowInterstitial() {
    calls.emplace_back("ShowInterstitial");
    // Cleared before the reply runs, so a reply may set it to true again and have that last.
    interstitialReady = false;
    Reply(onShowInterstitial);
}

void ScriptedAdService::ShowRewardedVideo() {
    calls.emplace_back("ShowRewardedVideo");
    rewardedAvailable = false;
    Reply(onShowRewardedVideo);
}

void ScriptedAdService::LoadBanner() {
    calls.emplace_back("LoadBanner");
    Reply(onLoadBanner);
}

void ScriptedAdService::DisplayBanner() {
    calls.emplace_back("DisplayBanner");
    bannerDisplayed = true;
}

void ScriptedAdService::HideBanner() {
    calls.emplace_back("HideBanner");
    bannerDisplayed = false;
}

void ScriptedAdService::OnApplicationPause(bool value) {
    calls.push_back(Flag("OnApplicationPause", value));
    paused = value;
}
