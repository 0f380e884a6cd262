#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Every analytics call the game made this run, in order; also written as one JSON line each to
// the --analytics-log file:
// {"t":12.34,"kind":"event","name":"level_status","params":[["level","1"]]}.
struct AnalyticsRecord {
    double t = 0;      // real seconds since start
    std::string kind;  // "event", "user_property" or "user_id"
    std::string name;  // event or property name; the id for "user_id"
    std::vector<std::pair<std::string, std::string>> params;
    std::string value;  // user property value
};

class AnalyticsJournal final {
public:
    AnalyticsJournal() = delete;
    static void Append(AnalyticsRecord record);
    static const std::vector<AnalyticsRecord>& Records();
    // Empty path: no log file.
    static bool SetLogFile(const std::filesystem::path& file);
    static void Clear();
};
