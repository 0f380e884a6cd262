/*
 * Appends one record per call to a single vector. MakeRecord fills the fields shared by the three
 * kinds and the callers add parameters or a value; the two queries scan the vector and see only
 * records of kind "event".
 */
#include "platform/sdk/analytics/ScriptedAnalytics.h"

#include "platform/core/Time.h"

namespace {
AnalyticsRecord MakeRecord(const char* kind, const std::string& name) {
    AnalyticsRecord r;
    r.t = Time::realtimeSinceStartup;
    r.kind = kind;
    r.name = name;
    return r;
}
}  // namespace

void ScriptedAnalytics::SetUserId(const std::string& userId) {
    records.push_back(MakeRecord("user_id", userId));
}

void ScriptedAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void ScriptedAnalytics::LogEvent(const std::string& name,
                                 const std::vector<AnalyticsParameter>& parameters) {
    AnalyticsRecord r = MakeRecord("event", name);
    r.params = parameters;
    records.push_back(std::move(r));
}

void ScriptedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    AnalyticsRecord r = MakeRecord("user_property", name);
    r.value = value;
    records.push_back(std::move(r));
}

std::vector<std::string> ScriptedAnalytics::EventNames() const {
    std::vector<std::string> names;
    for (const auto& r : records)
        if (r.kind == "event") names.push_back(r.name);
    return names;
}

// Searches from the back, so after "start", "win", "start" it finds the third record. The pointer
// leads into `records`: use it before another call is recorded, because growth may move the
// elements.
const AnalyticsRecord* ScriptedAnalytics::LastEvent(std::string_view name) const {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->kind == "event" && it->name == name) return &*it;
    return nullptr;
}
