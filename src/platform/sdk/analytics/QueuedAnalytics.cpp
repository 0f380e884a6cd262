/*
 * Turns analytics calls into JSON payloads, stores them in the queue and posts them to the
 * collector in batches. Record writes each call to both the queue and the journal. EndFrame
 * decides when to send, StartUpload copies a batch without removing it, and UploadDone deletes it
 * on success or schedules a retry. `_uploading` keeps it to one transfer at a time, so a batch is
 * settled before the next is read.
 */
#include "platform/sdk/analytics/QueuedAnalytics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/sdk/analytics/AnalyticsJournal.h"
#include "platform/sdk/net/HttpClient.h"
#include "platform/sdk/net/RedactUrl.h"

namespace {
// Lets a due time count as reached when the clock falls short of it by no more than a rounding
// error.
constexpr double kClockEpsilon = 1e-7;

double UnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

QueuedAnalytics::QueuedAnalytics(Options options)
    : _options(std::move(options)), _queue(_options.queueFile, _options.settings.maxQueue) {
    Engine::AddSystem(this);
}

QueuedAnalytics::~QueuedAnalytics() {
    Engine::RemoveSystem(this);
}

void QueuedAnalytics::SetUserId(const std::string& userId) {
    // Set before recording, so this record already carries the new id; payloads queued earlier
    // keep the old one.
    _userId = userId;
    Record("user_id", userId, {}, {});
}

void QueuedAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void QueuedAnalytics::LogEvent(const std::string& name,
                               const std::vector<AnalyticsParameter>& parameters) {
    Record("event", name, parameters, {});
}

void QueuedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Record("user_property", name, {}, value);
}

void QueuedAnalytics::Record(const char* kind, const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters,
                             const std::string& value) {
    AnalyticsRecord record;
    record.t = Time::realtimeSinceStartup;
    record.kind = kind;
    record.name = name;
    record.params = parameters;
    record.value = value;
    // The user id and both clocks are fixed now, because the upload may happen much later or in
    // another run. `time` is wall-clock time, `t` counts from this start.
    nlohmann::json payload{{"kind", record.kind},
                           {"name", record.name},
                           {"user_id", _userId},
                           {"time", UnixSeconds()},
                           {"t", record.t}};
    if (record.kind == "event") {
        // Pairs in an array, such as ["level","1"], keep the order and any repeated names, which
        // an object would lose.
        nlohmann::json params = nlohmann::json::array();
        for (const auto& [k, v] : record.params) params.push_back({k, v});
        payload["params"] = std::move(params);
    } else if (record.kind == "user_property") {
        payload["value"] = record.value;
    }
    _queue.Push(payload.dump());
    AnalyticsJournal::Append(std::move(record));
}

void QueuedAnalytics::EndFrame() {
    if (_uploading || _options.settings.collectorUrl.empty() || _queue.Count() == 0) return;
    bool due = Time::realtimeSinceStartup + kClockEpsilon >= _nextUploadAt;
    // A full batch need not wait for the interval, but after a failure it must, or it would bypass
    // the retry delay and be sent again at once.
    bool fullBatch = _failures == 0 && _queue.Count() >= _options.settings.batchSize;
    if (!due && !fullBatch) return;
    // Going offline leaves `_nextUploadAt` alone, so an upload that is due starts in the first
    // frame back online. Without an `isOnline` function the player counts as online.
    if (_options.isOnline && !_options.isOnline()) return;
    StartUpload();
}

void QueuedAnalytics::StartUpload() {
    std::vector<AnalyticsQueue::Row> rows = _queue.Peek(_options.settings.batchSize);
    // Possible although Count() was above zero, because held events are counted but have no row
    // yet.
    if (rows.empty()) return;
    nlohmann::json events = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json event = nlohmann::json::parse(row.payload, nullptr, false);
        if (event.is_discarded()) continue;  // written by us, so only a damaged row
        event["id"] = row.id;                // lets the collector drop a batch it already has
        events.push_back(std::move(event));
    }
    HttpRequest request{.url = _options.settings.collectorUrl,
                        .method = "POST",
                        .body = nlohmann::json{{"events", std::move(events)}}.dump(),
                        .headers = {"Content-Type: application/json"},
                        .connectTimeout = std::min(5.0, _options.settings.timeout),
                        .timeout = _options.settings.timeout,
                        // A followed 301/302/303 turns the POST into a GET whose 2xx would
                        // delete a batch nobody received: only the POST's own answer counts.
                        .followRedirects = false};
    // Taken from the rows, not from the parsed events, so an unreadable row is deleted with its
    // batch instead of coming back each time.
    std::int64_t lastId = rows.back().id;
    // Set before the start, so that the callback's reset cannot be overwritten.
    _uploading = true;
    _transfers.Start(request, [this, lastId](const HttpResponse& r, bool) {
        bool ok = r.transferred && r.status >= 200 && r.status < 300;
        std::string problem = r.transferred ? "HTTP " + std::to_string(r.status) : r.error;
        UploadDone(ok, lastId, problem);
    });
}

void QueuedAnalytics::UploadDone(bool ok, std::int64_t lastId, const std::string& problem) {
    _uploading = false;
    double now = Time::realtimeSinceStartup;
    if (ok) {
        // Must come before the count below, which is meant to see only what is left.
        _queue.RemoveUpTo(lastId);
        _failures = 0;
        // A full batch left behind goes at once; a short one waits for the interval.
        _nextUploadAt = _queue.Count() >= _options.settings.batchSize
                            ? now
                            : now + _options.settings.uploadInterval;
        return;
    }
    ++_failures;
    // Doubles with each failure in a row: 2, 4, 8 seconds and so on up to `retryMax`; with 60, the
    // sixth failure waits 60 instead of 64. Capping the exponent keeps the power small however
    // long the failures last.
    double delay = std::min(_options.settings.retryMax, std::pow(2.0, std::min(_failures, 30)));
    _nextUploadAt = now + delay;
    Debug::LogWarning("analytics upload to " + RedactUrl(_options.settings.collectorUrl) +
                      " failed (" + problem + "); retrying in " +
                      std::to_string(static_cast<int>(delay)) + " s");
}
