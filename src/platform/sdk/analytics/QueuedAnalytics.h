#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/analytics/AnalyticsJournal.h"
#include "platform/sdk/analytics/AnalyticsQueue.h"
#include "platform/sdk/analytics/AnalyticsService.h"
#include "platform/sdk/net/HttpTransfers.h"

// The desktop analytics service. Every call goes to the AnalyticsJournal (and so to the
// --analytics-log line) and into a bounded local SQLite queue. With a collector URL the queue is
// uploaded in batches (JSON POST, one batch in flight at a time) on a worker thread; rows are
// deleted only once the collector acknowledged them with a 2xx, so nothing acknowledged is sent
// again. A failed upload is retried after 2, 4, 8, ... seconds of real time, up to `retryMax`.
class QueuedAnalytics final : public AnalyticsService, public EngineSystem {
public:
    struct Options {
        std::filesystem::path queueFile;  // empty: in memory
        ServiceSettings::Analytics settings;
        std::function<bool()> isOnline;  // empty: always online
    };

    explicit QueuedAnalytics(Options options);
    ~QueuedAnalytics() override;
    QueuedAnalytics(const QueuedAnalytics&) = delete;
    QueuedAnalytics& operator=(const QueuedAnalytics&) = delete;

    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    void EndFrame() override;

    int Queued() const { return _queue.Count(); }
    bool UploadInFlight() const { return _uploading; }
    // Real time at which the next upload may start.
    double nextUploadAt() const { return _nextUploadAt; }
    int failedUploads() const { return _failures; }

private:
    void Record(const char* kind, const std::string& name,
                const std::vector<AnalyticsParameter>& parameters, const std::string& value);
    void StartUpload();
    void UploadDone(bool ok, std::int64_t lastId, const std::string& problem);

    Options _options;
    AnalyticsQueue _queue;
    std::string _userId;
    bool _uploading = false;
    double _nextUploadAt = 0;
    int _failures = 0;
    HttpTransfers _transfers;  // last member: canceled before the rest goes
};
