/*
 * Turns settings JSON, from a file or from a string, into a ServiceSettings that starts at its
 * defaults. Load and FromJsonText clear the caller's error and hand the text to Parse, which walks
 * the top level and then each section through a SettingsReader. Those readers share one problems
 * list, so a bad value costs only its own key while the rest is still read. At the end the list is
 * logged and joined into the error, and an empty error means nothing was refused.
 */
#include "platform/sdk/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/sdk/SettingsReader.h"

namespace {
using nlohmann::json;

// The length test runs first, and upper case is refused: "5d2e9c1a" passes, "5D2E9C1A" does not.
bool IsAppKey(const std::string& key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// An application id as the stores know it ("com.riddlebox.puzzle"): dot-separated words of
// letters, digits and '_', each starting with a letter. It ends up in store links and console
// lines, so nothing else may pass.
bool IsAppId(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    // True while the next character must begin a word. In "a..b" the second dot arrives with it
    // still true and is refused; in "a.1b" the digit is refused for the same reason.
    bool wordStart = true;
    for (char c : id) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (wordStart) return false;
            wordStart = true;
        } else if (wordStart ? letter : (letter || digit || c == '_')) {
            wordStart = false;
        } else {
            return false;
        }
    }
    // Still true after a trailing dot, so "com.example." fails here. A single word without dots
    // passes.
    return !wordStart;
}

bool IsWebUrl(const std::string& url) {
    // No blanks or control characters: the URL is written as one console line.
    bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would
        // compare below 0x20 and UTF-8 text would be refused.
        return static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
    });
    // Empty is a legal value, because it selects the web store page of appId.
    return url.empty() ||
           (printable && (url.starts_with("https://") || url.starts_with("http://")));
}

bool IsInternetMode(const std::string& mode) {
    return mode == "auto" || mode == "online" || mode == "offline";
}

// Appends to error without clearing it, so callers must pass it in empty.
ServiceSettings Parse(const std::string& text, const std::string& file, std::string& error,
                      const ServiceSettings::OtherKeys& otherKeys) {
    ServiceSettings s;
    std::string parseError;
    std::vector<std::string> problems;
    json root = ParseJsonText(text, parseError);
    if (!parseError.empty()) {
        problems.push_back(parseError);
    } else if (!root.is_object()) {
        problems.push_back("expected a JSON object");
    } else {
        SettingsReader top(root, "", problems);
        top.String("appId", s.appId, IsAppId,
                   "expected an application id such as \"com.example.game\"");
        top.String("internet", s.internet, IsInternetMode,
                   "expected \"auto\", \"online\" or \"offline\"");
        // Runs before top.WarnUnknown, because the keys it reads through top are marked known only
        // by being read.
        if (otherKeys) otherKeys(top);
        // Null both when the section is missing and when it is not an object; either way the
        // defaults of its fields stand.
        if (const json* ads = top.Section("ads")) {
            SettingsReader r(*ads, "ads.", problems);
            r.String("appKey", s.ads.appKey, IsAppKey,
                     "expected 8 lowercase hexadecimal characters");
            r.Number("loadLatency", s.ads.loadLatency, 0, 3600);
            r.Number("fillRate", s.ads.fillRate, 0, 1);
            r.Number("bannerFillRate", s.ads.bannerFillRate, 0, 1);
            r.Number("loadFailureRate", s.ads.loadFailureRate, 0, 1);
            r.Number("showFailureRate", s.ads.showFailureRate, 0, 1);
            r.Number("closeCountdown", s.ads.closeCountdown, 0, 3600);
            // The range reaches below zero because a negative value means the interstitial never
            // closes itself.
            r.Number("autoClose", s.ads.autoClose, -1, 3600);
            r.Number("rewardedDuration", s.ads.rewardedDuration, 0, 3600);
            r.Number("rewardedRetry", s.ads.rewardedRetry, 0.1, 3600);
            r.Unsigned("seed", s.ads.seed);
            r.WarnUnknown(file);
        }
        if (const json* remote = top.Section("remoteConfig")) {
            SettingsReader r(*remote, "remoteConfig.", problems);
            r.String("url", s.remoteConfig.url);
            r.Number("connectTimeout", s.remoteConfig.connectTimeout, 0.01, 600);
            r.Number("timeout", s.remoteConfig.timeout, 0.01, 600);
            r.WarnUnknown(file);
        }
        if (const json* analytics = top.Section("analytics")) {
            SettingsReader r(*analytics, "analytics.", problems);
            r.String("collectorUrl", s.analytics.collectorUrl);
            r.Integer("batchSize", s.analytics.batchSize, 1);
            r.Number("uploadInterval", s.analytics.uploadInterval, 0, 86400);
            r.Integer("maxQueue", s.analytics.maxQueue, 1);
            r.Number("timeout", s.analytics.timeout, 0.01, 600);
            r.Number("retryMax", s.analytics.retryMax, 1, 86400);
            r.WarnUnknown(file);
        }
        if (const json* rate = top.Section("rate")) {
            SettingsReader r(*rate, "rate.", problems);
            r.String("url", s.rate.url, IsWebUrl, "expected an http:// or https:// URL");
            r.WarnUnknown(file);
        }
        // Must stay after the last read through top: a key not yet asked for would be reported as
        // unknown.
        top.WarnUnknown(file);
    }
    // One line per problem, so a file with several mistakes is fixed in one go.
    for (const std::string& problem : problems) {
        Debug::LogError("settings " + file + ": " + problem);
        // Two problems come out as "ads.seed: ...; rate.url: ...", with no separator before the
        // first.
        error += (error.empty() ? "" : "; ") + problem;
    }
    return s;
}
}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file, std::string& error,
                                      const OtherKeys& otherKeys) {
    error.clear();
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // Checked ahead of the stream because some platforms let a directory be opened for reading,
    // and the failure would then show up only as empty text. With ec the call reports a missing
    // path as false instead of throwing, which leaves that case to the next test.
    if (std::filesystem::is_directory(file, ec)) {
        error = "is a directory, not a settings file";
        Debug::LogError("settings " + file.string() + ": " + error);
        return {};
    }
    if (!in) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        Debug::LogError("settings " + file.string() + ": " + error);
        // Both early returns give pure defaults and never call otherKeys, so the application's own
        // settings stay as they were.
        return {};
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(text, file.string(), error, otherKeys);
}

// Problems are logged under the name "(text)", as there is no file to point at.
ServiceSettings ServiceSettings::FromJsonText(const std::string& text, std::string& error,
                                              const OtherKeys& otherKeys) {
    error.clear();
    return Parse(text, "(text)", error, otherKeys);
}
