/*
 * Requests are logged and queued with a due time, and the frame step runs the answers that have
 * come due. An answer copies the scripted fields as they stand at that moment, so a test may still
 * change them while a request waits. Fetched values stay apart from the ones being read until they
 * are activated.
 */
#include "platform/sdk/remote/ScriptedRemoteConfig.h"

#include "platform/core/Time.h"

namespace {
// Forgives rounding in summed frame times: an answer due at 0.3 runs when the clock reads
// 0.29999995.
constexpr double kClockEpsilon = 1e-7;
}  // namespace

ScriptedRemoteConfig::ScriptedRemoteConfig() {
    Engine::AddSystem(this);
}

ScriptedRemoteConfig::~ScriptedRemoteConfig() {
    Engine::RemoveSystem(this);
}

void ScriptedRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    calls.emplace_back("CheckAndFixDependencies");
    _pending.push_back(
        {Time::realtimeSinceStartup + dependencyLatency, [this, done = std::move(done)] {
             if (done) done(dependencyStatus);
         }});
}

void ScriptedRemoteConfig::SetDefaults(const RemoteDefaults& defaults) {
    calls.emplace_back("SetDefaults");
    registeredDefaults = defaults;
    // Merges into earlier defaults; a repeated key takes its last value.
    for (const auto& [key, value] : defaults) _defaults[key] = value;
}

void ScriptedRemoteConfig::Fetch(std::chrono::seconds cacheExpiration,
                                 std::function<void(FetchOutcome)> done) {
    calls.push_back("Fetch(" + std::to_string(cacheExpiration.count()) + ")");
    _info.lastFetchStatus = LastFetchStatus::Pending;
    // Decided at call time: done is dropped and the status stays Pending.
    if (!answerFetch) return;
    _pending.push_back({Time::realtimeSinceStartup + fetchLatency, [this, done = std::move(done)] {
                            _info.lastFetchStatus = fetchStatus;
                            _info.lastFetchFailureReason = failureReason;
                            _info.throttledEndTime = throttledEndTime;
                            if (fetchStatus == LastFetchStatus::Success) {
                                _info.fetchTime = FetchInfo::Clock::now();
                                _fetched = remoteValues;
                                _hasFetched = true;
                            }
                            if (done) done(fetchOutcome);
                        }});
}

void ScriptedRemoteConfig::Activate() {
    calls.emplace_back("Activate");
    if (!_hasFetched) return;
    // Replaces the whole map, so a key absent from the new fetch falls back to its default.
    _active = _fetched;
    _hasFetched = false;
}

double ScriptedRemoteConfig::GetDouble(const std::string& key) const {
    calls.push_back("GetDouble(" + key + ")");
    if (auto it = _active.find(key); it != _active.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return 0;
}

void ScriptedRemoteConfig::BeginFrame() {
    // Due answers leave the queue before any runs, because a continuation may queue another
    // request, which then waits for a later frame.
    std::vector<Pending> due;
    std::erase_if(_pending, [&](Pending& p) {
        if (p.due > Time::realtimeSinceStartup + kClockEpsilon) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) p.answer();
}
