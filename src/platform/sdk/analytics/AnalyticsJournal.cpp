/*
 * Keeps the records in memory and, while a log file is open, writes each new one out as a JSON
 * line as well. Both live in one static state shared by all the functions and built on first use.
 */
#include "platform/sdk/analytics/AnalyticsJournal.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/core/Debug.h"

namespace {
struct JournalState {
    std::vector<AnalyticsRecord> records;
    std::ofstream log;
};
JournalState& State() {
    static JournalState state;
    return state;
}
}  // namespace

void AnalyticsJournal::Append(AnalyticsRecord record) {
    JournalState& s = State();
    if (s.log.is_open()) {
        nlohmann::json line{{"t", record.t}, {"kind", record.kind}, {"name", record.name}};
        if (record.kind == "event") {
            nlohmann::json params = nlohmann::json::array();
            // A pair of strings becomes a two-element array, so order and repeated keys survive,
            // which an object would lose.
            for (auto& [k, v] : record.params) params.push_back({k, v});
            line["params"] = std::move(params);
        } else if (record.kind == "user_property") {
            line["value"] = record.value;
        }
        s.log << line.dump() << '\n';
        // Flushed per record so that lines already written survive if the process dies.
        s.log.flush();
    }
    s.records.push_back(std::move(record));
}

const std::vector<AnalyticsRecord>& AnalyticsJournal::Records() {
    return State().records;
}

bool AnalyticsJournal::SetLogFile(const std::filesystem::path& file) {
    JournalState& s = State();
    s.log.close();
    if (file.empty()) return true;
    // Appends, so lines of earlier runs stay in the file.
    s.log.open(file, std::ios::app);
    if (!s.log) {
        Debug::LogError("cannot write the analytics log " + file.string());
        return false;
    }
    return true;
}

void AnalyticsJournal::Clear() {
    State().records.clear();
}
