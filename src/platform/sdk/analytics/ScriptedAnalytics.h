#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/analytics/AnalyticsJournal.h"
#include "platform/sdk/analytics/AnalyticsService.h"

// Keeps every call in memory, in order, as journal records (kind "event", "user_property",
// "user_id"); sends nothing anywhere. For tests, and the inert stand-in before InstallServices.
class ScriptedAnalytics final : public AnalyticsService {
public:
    std::vector<AnalyticsRecord> records;

    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // Names of the events, in order.
    std::vector<std::string> EventNames() const;
    // The last event of that name, or nullptr.
    const AnalyticsRecord* LastEvent(std::string_view name) const;
};
