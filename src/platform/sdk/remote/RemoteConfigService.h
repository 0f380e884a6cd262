#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Whether the service's own dependencies can be used; 0 means usable.
enum class DependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
std::string_view DependencyStatusName(DependencyStatus status);

// How the asynchronous fetch itself ended (not what it brought back: see FetchInfo).
enum class FetchOutcome { Completed, Faulted, Canceled };

enum class LastFetchStatus : std::int32_t { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason : std::int32_t { None = 0, Throttled = 1, Error = 2 };

struct FetchInfo {
    using Clock = std::chrono::system_clock;
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    Clock::time_point throttledEndTime{};  // fetches fail at once until then
    Clock::time_point fetchTime{};         // of the last successful fetch; epoch when none
};

using RemoteDefaults = std::vector<std::pair<std::string, double>>;

// Remote numeric settings. Asynchronous operations answer through their continuation, always
// on the main thread and never from inside the call that started them.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Values a key reads as while nothing was fetched for it. Not waited for.
    virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
    // cacheExpiration 0: always ask the server.
    virtual void Fetch(std::chrono::seconds cacheExpiration,
                       std::function<void(FetchOutcome)> done) = 0;
    virtual FetchInfo Info() const = 0;
    // Makes the last fetched values current. Not waited for.
    virtual void Activate() = 0;
    // The current value of a key as a number: activated, else default, else 0.
    virtual double GetDouble(const std::string& key) const = 0;
};
