#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/remote/RemoteConfigService.h"

// A remote configuration that tests script: the dependency answer, how a fetch ends and what it
// brings, and how long each takes in real time as the engine counts it (simulated in tests), so
// a slow or silent server costs no wall-clock time. Answers arrive in a frame, never from inside
// the call. Also the inert stand-in before InstallServices.
class ScriptedRemoteConfig final : public RemoteConfigService, public EngineSystem {
public:
    ScriptedRemoteConfig();
    ~ScriptedRemoteConfig() override;
    ScriptedRemoteConfig(const ScriptedRemoteConfig&) = delete;
    ScriptedRemoteConfig& operator=(const ScriptedRemoteConfig&) = delete;

    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double dependencyLatency = 0;  // real seconds; the answer lands on the first frame after
    double fetchLatency = 0;
    bool answerFetch = true;  // false: the fetch never ends (a server that never answers)
    FetchOutcome fetchOutcome = FetchOutcome::Completed;
    // The fetch information after the fetch, and what a successful fetch brought.
    LastFetchStatus fetchStatus = LastFetchStatus::Success;
    FetchFailureReason failureReason = FetchFailureReason::None;
    FetchInfo::Clock::time_point throttledEndTime{};
    std::map<std::string, double> remoteValues;

    // What the component did: "CheckAndFixDependencies", "SetDefaults", "Fetch(0)", "Activate",
    // and "GetDouble(key)" for each read.
    mutable std::vector<std::string> calls;
    RemoteDefaults registeredDefaults;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const RemoteDefaults& defaults) override;
    void Fetch(std::chrono::seconds cacheExpiration,
               std::function<void(FetchOutcome)> done) override;
    FetchInfo Info() const override { return _info; }
    void Activate() override;
    double GetDouble(const std::string& key) const override;

    void BeginFrame() override;

private:
    struct Pending {
        double due;
        std::function<void()> answer;
    };
    std::vector<Pending> _pending;
    std::map<std::string, double> _defaults, _fetched, _active;
    bool _hasFetched = false;
    FetchInfo _info;
};
