#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// The analytics events not yet acknowledged by the collector, oldest first, in one SQLite file
// (WAL, synchronous=NORMAL: a push survives the process being killed right after). Bounded: past
// `maxRows` the oldest are dropped. A damaged file is moved aside (with its -wal and -shm, under a
// name of its own, see DamagedFile) and the queue starts fresh; any other failure (unreadable,
// read-only, a full disk) leaves the file alone and turns the queue into an in-memory one for the
// rest of the run. Either way the console gets one line. Main thread only.
class AnalyticsQueue final {
public:
    struct Row {
        std::int64_t id = 0;
        std::string payload;
    };

    // Empty path: in memory.
    AnalyticsQueue(const std::filesystem::path& file, int maxRows);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    void Push(std::string_view payload);
    std::vector<Row> Peek(int count);
    // Forgets every row up to and including `lastId` (the collector has them).
    void RemoveUpTo(std::int64_t lastId);
    int Count() const { return _count; }
    bool IsFileBacked() const { return _fileBacked; }

private:
    bool OpenFile();
    void OpenMemory();
    int HealthCheck();  // SQLITE_OK, or why the file cannot serve
    bool Prepare();
    int PageCount();  // 0 for a file made just now
    bool Exec(const char* sql);
    void Fail(std::string_view what);
    int CountRows();

    std::filesystem::path _file;
    int _maxRows;
    sqlite3* _db = nullptr;
    bool _fileBacked = false;
    int _count = 0;
};
