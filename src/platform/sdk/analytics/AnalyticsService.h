#pragma once
#include <string>
#include <utility>
#include <vector>

// A text parameter of an event: name and value.
using AnalyticsParameter = std::pair<std::string, std::string>;

// The analytics service: who the player is, what they did, what they are.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};
