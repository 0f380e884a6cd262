#pragma once
#include <filesystem>
#include <functional>
#include <string>

class SettingsReader;

// What the outside services are told by the settings file (--settings FILE, JSON). Every key is
// optional; a missing one keeps the value written here. docs/services.md lists them.
struct ServiceSettings {
    std::string appId = "com.riddlebox.puzzle";
    // "auto" (detected on the desktop, assumed in headless runs), "online" or "offline".
    std::string internet = "auto";

    struct Ads {
        std::string appKey = "5d2e9c1a";  // 8 lowercase hex characters
        double loadLatency = 1.5;         // real seconds from a load request to its answer
        double fillRate = 1.0;            // chance that an interstitial or video load fills
        double bannerFillRate = 1.0;      // chance that a banner load fills
        double loadFailureRate = 0.0;     // chance that a load fails with an error
        double showFailureRate = 0.0;     // chance that a show fails
        double closeCountdown = 3.0;      // seconds before the interstitial can be closed
        double autoClose = -1.0;          // interstitial closes itself after this; < 0: never
        double rewardedDuration = 5.0;    // seconds of the rewarded countdown card
        double rewardedRetry = 10.0;      // seconds between rewarded loads that did not fill
        unsigned seed = 1;                // fill and failure draws
    } ads;

    struct RemoteConfig {
        std::string url;  // empty: the file:// defaults document shipped in assets/
        double connectTimeout = 5.0;
        double timeout = 10.0;
    } remoteConfig;

    struct Analytics {
        std::string collectorUrl;  // empty: events stay in the local queue
        int batchSize = 50;
        double uploadInterval = 30.0;  // real seconds between uploads
        int maxQueue = 5000;           // oldest events are dropped beyond this
        double timeout = 10.0;
        double retryMax = 300.0;  // upper bound of the back-off between failed uploads
    } analytics;

    struct Rate {
        // The store page a five-star rating opens on the desktop, an http(s) URL; empty: the
        // web store page of appId. Phones open the store app's "market://" link instead.
        std::string url;
    } rate;

    // The top-level keys of the same file that are not the services' (the application's run
    // settings): read where the file lists them, so that none is an unknown key.
    using OtherKeys = std::function<void(SettingsReader& top)>;

    // Reads a settings file. On a missing or malformed file, or a key of the wrong type, writes
    // one error line naming the file and the problem, sets `error` and keeps the defaults of
    // what could not be read (the other keys' problems included).
    static ServiceSettings Load(const std::filesystem::path& file, std::string& error,
                                const OtherKeys& otherKeys = {});
    static ServiceSettings FromJsonText(const std::string& text, std::string& error,
                                        const OtherKeys& otherKeys = {});
};
