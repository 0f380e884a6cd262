#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// The analytics events not yet acknowledged by the collector, oldest first, in one SQLite file
// (WAL, synchronous=NORMAL: a push survives the process being killed right after). Bounded: past
// `maxRows` the oldest are dropped. A damaged file is moved aside (with its -wal and -shm, under a
// name of its own, see DamagedFile) and the queue starts fresh. Want of room (a full disk, an I/O
// error) keeps the file: refused events are held in memory, without an id, and written with the
// next push, peek or removal that finds room, or when the queue closes; an acknowledgement the
// disk refused is remembered, so those rows are never handed out again. Any other failure
// (unreadable, read-only) turns the queue into an in-memory one for the rest of the run, its ids
// going on from the file's. Ids are never reused within a file. The console gets one line per
// spell. Main thread only.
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
    // Rows not yet acknowledged, held ones included.
    int Count() const { return _count + static_cast<int>(_held.size()); }
    // Events refused for want of room, not yet in the file.
    int HeldCount() const { return static_cast<int>(_held.size()); }
    bool IsFileBacked() const { return _fileBacked; }

private:
    bool OpenFile(bool quiet);
    void OpenMemory();
    // Writes what the disk refused before: the acknowledged removal, then the held events.
    // False while there is still no room.
    bool Retry();
    int Insert(std::string_view payload);  // SQLite result
    void Trim();
    bool Refused(int rc);  // want of room: hold and try again; says so once per spell
    int HealthCheck();     // SQLITE_OK, or why the file cannot serve
    bool Prepare();
    int PageCount();  // 0 for a file made just now
    bool Exec(const char* sql);
    void Fail(std::string_view what);
    int CountRows();
    std::int64_t LastId();

    std::filesystem::path _file;
    int _maxRows;
    sqlite3* _db = nullptr;
    bool _fileBacked = false;
    int _count = 0;
    std::deque<std::string> _held;
    std::int64_t _acknowledged = 0;  // every row up to this id is delivered
    std::int64_t _removed = 0;       // and every row up to this one deleted from the file
    bool _reopen = false;            // opening found no room: try the file again
    bool _told = false;
};
