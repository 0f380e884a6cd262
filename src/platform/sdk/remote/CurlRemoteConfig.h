#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/net/HttpTransfers.h"
#include "platform/sdk/remote/RemoteConfigService.h"

// Remote configuration fetched with libcurl on a worker thread: a JSON object of numbers served
// over HTTP(S) or read from a file:// URL. HTTP 429 is a throttled failure until Retry-After
// (60 s when the header is missing, at most a day); any other failure, and any answer that is not
// a JSON object, is a failed fetch that keeps the previous values. In an object, a value that is
// not a usable number is left out with one warning and the other keys count. Offline, a fetch
// fails without a request.
class CurlRemoteConfig final : public RemoteConfigService {
public:
    struct Options {
        std::string url;
        double connectTimeout = 5;
        double timeout = 10;
        std::function<bool()> isOnline;  // empty: always online
    };

    explicit CurlRemoteConfig(Options options);
    ~CurlRemoteConfig() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const RemoteDefaults& defaults) override;
    void Fetch(std::chrono::seconds cacheExpiration,
               std::function<void(FetchOutcome)> done) override;
    FetchInfo Info() const override { return _info; }
    void Activate() override;
    double GetDouble(const std::string& key) const override;

    const std::string& url() const { return _options.url; }

    // What one answer means; public so the parsing rules can be tested without a server.
    struct Answer {
        FetchOutcome outcome = FetchOutcome::Faulted;
        FetchFailureReason reason = FetchFailureReason::Error;
        std::optional<double> throttleSeconds;
        std::map<std::string, double> values;
        std::string problem;                // for the warning line; empty on success
        std::vector<std::string> warnings;  // values left out or bounded, one line each
    };
    // A server may ask for a pause of at most this long (Retry-After): one day.
    static constexpr double kMaxThrottleSeconds = 86400;
    static double BoundThrottle(double seconds, std::vector<std::string>& warnings);
    static Answer Interpret(bool transferred, const std::string& transferError, long status,
                            const std::string& body, std::optional<double> retryAfter);

private:
    void Finish(const Answer& answer, const std::function<void(FetchOutcome)>& done);

    Options _options;
    std::map<std::string, double> _defaults;
    std::optional<std::map<std::string, double>> _fetched;  // not yet activated
    std::map<std::string, double> _active;
    FetchInfo _info;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    HttpTransfers _transfers;  // last member: canceled before the rest goes
};
