#include "platform/sdk/remote/CurlRemoteConfig.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "platform/assets/JsonText.h"
#include "platform/core/Debug.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/net/HttpClient.h"
#include "platform/sdk/net/RedactUrl.h"

namespace {
constexpr double kDefaultThrottleSeconds = 60;
}  // namespace

double CurlRemoteConfig::BoundThrottle(double seconds, std::vector<std::string>& warnings) {
    if (!(seconds >= 0)) seconds = 0;  // NaN too
    if (seconds > kMaxThrottleSeconds) {
        char text[96];
        std::snprintf(text, sizeof text, "Retry-After of %.0f s held to %.0f s", seconds,
                      kMaxThrottleSeconds);
        warnings.emplace_back(text);
        seconds = kMaxThrottleSeconds;
    }
    return seconds;
}

CurlRemoteConfig::CurlRemoteConfig(Options options) : _options(std::move(options)) {}

CurlRemoteConfig::~CurlRemoteConfig() = default;

void CurlRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Nothing to install on the desktop; answer on the next frame like any asynchronous check.
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue::Post([alive, done = std::move(done)] {
        if (!alive.expired() && done) done(DependencyStatus::Available);
    });
}

void CurlRemoteConfig::SetDefaults(const RemoteDefaults& defaults) {
    for (const auto& [key, value] : defaults) _defaults[key] = value;
}

CurlRemoteConfig::Answer CurlRemoteConfig::Interpret(bool transferred,
                                                     const std::string& transferError, long status,
                                                     const std::string& body,
                                                     std::optional<double> retryAfter) {
    Answer a;
    if (!transferred) {
        a.problem = transferError;
        return a;
    }
    if (status == 429) {
        a.reason = FetchFailureReason::Throttled;
        a.throttleSeconds = BoundThrottle(retryAfter.value_or(kDefaultThrottleSeconds), a.warnings);
        a.problem = "HTTP 429, throttled";
        return a;
    }
    if (status != 0 && (status < 200 || status >= 300)) {
        a.problem = "HTTP " + std::to_string(status);
        return a;
    }
    std::string parseError;
    nlohmann::json doc = ParseJsonText(body, parseError, {.overflowAsString = true});
    if (!parseError.empty()) {
        a.problem = "the answer is not JSON (" + parseError + ")";
        return a;
    }
    if (!doc.is_object()) {
        a.problem = "the answer is not a JSON object";
        return a;
    }
    // One bad value costs only its own key.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it->is_number()) {
            a.values[it.key()] = it->get<double>();
            continue;
        }
        std::string shown = it->dump();
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        a.warnings.push_back("'" + it.key() + "' ignored: " + shown + " is not a usable number");
    }
    a.outcome = FetchOutcome::Completed;
    a.reason = FetchFailureReason::None;
    return a;
}

void CurlRemoteConfig::Fetch(std::chrono::seconds /*cacheExpiration*/,
                             std::function<void(FetchOutcome)> done) {
    // Nothing is cached between fetches, so every fetch asks the server.
    auto now = FetchInfo::Clock::now();
    if (_info.lastFetchStatus == LastFetchStatus::Failure &&
        _info.lastFetchFailureReason == FetchFailureReason::Throttled &&
        now < _info.throttledEndTime) {
        Answer throttled;
        throttled.reason = FetchFailureReason::Throttled;
        throttled.throttleSeconds =
            std::chrono::duration<double>(_info.throttledEndTime - now).count();
        throttled.problem = "still throttled";
        std::weak_ptr<int> alive = _alive;
        MainThreadQueue::Post([this, alive, throttled, done = std::move(done)] {
            if (!alive.expired()) Finish(throttled, done);
        });
        return;
    }
    if (_options.isOnline && !_options.isOnline()) {
        Answer offline;
        offline.problem = "no internet connection";
        std::weak_ptr<int> alive = _alive;
        MainThreadQueue::Post([this, alive, offline, done = std::move(done)] {
            if (!alive.expired()) Finish(offline, done);
        });
        return;
    }
    _info.lastFetchStatus = LastFetchStatus::Pending;
    HttpRequest request{.url = _options.url,
                        .connectTimeout = _options.connectTimeout,
                        .timeout = _options.timeout};
    std::weak_ptr<int> alive = _alive;
    _transfers.Start(
        request, [this, alive, done = std::move(done)](const HttpResponse& r, bool canceled) {
            Answer answer = Interpret(r.transferred, r.error, r.status, r.body, r.retryAfter);
            if (canceled) answer.outcome = FetchOutcome::Canceled;
            if (!alive.expired()) Finish(answer, done);
        });
}

void CurlRemoteConfig::Finish(const Answer& answer, const std::function<void(FetchOutcome)>& done) {
    auto now = FetchInfo::Clock::now();
    for (const std::string& warning : answer.warnings)
        Debug::LogWarning("remote config " + RedactUrl(_options.url) + ": " + warning);
    if (answer.outcome == FetchOutcome::Completed) {
        _fetched = answer.values;
        _info.lastFetchStatus = LastFetchStatus::Success;
        _info.lastFetchFailureReason = FetchFailureReason::None;
        _info.fetchTime = now;
    } else {
        Debug::LogWarning("remote config " + RedactUrl(_options.url) + ": " + answer.problem);
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = answer.reason;
        if (answer.throttleSeconds)
            _info.throttledEndTime =
                now + std::chrono::duration_cast<FetchInfo::Clock::duration>(
                          std::chrono::duration<double>(*answer.throttleSeconds));
    }
    if (done) done(answer.outcome);
}

void CurlRemoteConfig::Activate() {
    if (!_fetched) return;
    _active = std::move(*_fetched);
    _fetched.reset();
}

double CurlRemoteConfig::GetDouble(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return 0;
}
