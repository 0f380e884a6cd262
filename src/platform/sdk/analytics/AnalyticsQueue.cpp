/*
 * Stores analytics payloads as numbered rows in SQLite and hands them out oldest first until they
 * are acknowledged. Each push, peek and removal starts with Retry, which settles what the disk
 * refused earlier before new work is done. A failed write is first offered to Refused; if want of
 * room is not the cause, Fail switches to an empty in-memory database. Two marks drive deletion:
 * `_acknowledged` moves as soon as rows are delivered, `_removed` only once the delete has
 * succeeded, and queries skip rows up to the first mark. `_count` covers unacknowledged database
 * rows, while `_held` keeps events that have no id yet.
 */
#include "platform/sdk/analytics/AnalyticsQueue.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/store/DamagedFile.h"
#include "platform/store/detail/JournalMode.h"

namespace {
namespace fs = std::filesystem;

// Space the disk may give back later: the file is kept and the write tried again.
bool IsWantOfRoom(int rc) {
    // Extended result codes keep the primary code in their low byte: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR.
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

// One prepared statement, finalised on every path.
class Statement final {
public:
    // A failed prepare leaves a null statement, which finalising ignores, so callers test the
    // object before binding or stepping.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) _stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return _stmt; }
    explicit operator bool() const { return _stmt != nullptr; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

}  // namespace

AnalyticsQueue::AnalyticsQueue(const fs::path& file, int maxRows)
    : _file(file), _maxRows(maxRows < 1 ? 1 : maxRows) {
    // A file that lacks room leaves `_reopen` set and `_db` null: no memory database is opened,
    // and events are held until Retry can open the file. An empty path or any other failure goes
    // to memory at once.
    if (_file.empty() || (!OpenFile(false) && !_reopen)) OpenMemory();
    _count = CountRows();
}

AnalyticsQueue::~AnalyticsQueue() {
    // Last chance for the held events, which exist only in memory. The connection must still be
    // open here, so closing comes after.
    if (!_held.empty() && !Retry())
        Debug::Log("analytics queue " + _file.string() + ": " + std::to_string(_held.size()) +
                   " event(s) could not be saved (no room on the disk)");
    sqlite3_close(_db);
}

bool AnalyticsQueue::Exec(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opening succeeds on any file; only a real read tells a damaged one. The statement must be
// finished before the journal mode can change.
int AnalyticsQueue::HealthCheck() {
    // The first row is the word "ok" or a description of a problem. Any other verdict is reported
    // as SQLITE_CORRUPT, so that OpenFile handles it like damage SQLite reports itself.
    Statement check(_db, "PRAGMA quick_check");
    if (!check) return sqlite3_extended_errcode(_db);
    if (sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_extended_errcode(_db);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    return verdict && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

int AnalyticsQueue::PageCount() {
    Statement count(_db, "PRAGMA page_count");
    // -1 rather than 0, so a file whose size cannot be read is not taken for a new one and written
    // without syncing.
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return -1;
    return sqlite3_column_int(count.get(), 0);
}

bool AnalyticsQueue::Prepare() {
    // The queue shares the disk with the preferences: its log is checkpointed every 64 pages and
    // cut back to 256 KiB, so it never grows into the last space the progress needs. A new file
    // holds nothing to lose yet: it is made without waiting for the disk (a file torn by power
    // loss meanwhile is found damaged and moved aside next time), then synced as usual.
    const bool fresh = PageCount() == 0;
    return (!fresh || Exec("PRAGMA synchronous = OFF")) &&
           Exec(("PRAGMA journal_mode = " + std::string(JournalMode())).c_str()) &&
           Exec("PRAGMA wal_autocheckpoint = 64") && Exec("PRAGMA journal_size_limit = 262144") &&
           Exec(
               "CREATE TABLE IF NOT EXISTS queue ("
               "id INTEGER PRIMARY KEY AUTOINCREMENT, payload TEXT NOT NULL)") &&
           Exec("PRAGMA synchronous = NORMAL");
}

// Tries at most twice: the second pass runs only after a damaged file was moved aside, and creates
// a new one under the same name. On failure `_db` is null and `_reopen` tells whether waiting for
// room makes sense. `quiet` silences only the message about room.
bool AnalyticsQueue::OpenFile(bool quiet) {
    std::error_code ec;
    fs::create_directories(_file.parent_path(), ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(_file.string().c_str(), &_db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) rc = HealthCheck();
        if (rc == SQLITE_OK) {
            if (Prepare()) {
                _fileBacked = true;
                return true;
            }
            rc = sqlite3_extended_errcode(_db);
        }
        // The message is copied first because its text belongs to the connection being closed. A
        // failed open can still leave a handle, which needs closing too.
        const std::string problem = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        sqlite3_close(_db);
        _db = nullptr;
        if (IsWantOfRoom(rc)) {
            // The file stays; the events wait for room (Retry opens it again).
            _reopen = true;
            if (!quiet && !_told)
                Debug::Log("analytics queue " + _file.string() + " cannot be used (" + problem +
                           "); holding events until there is room");
            _told = true;
            return false;
        }
        // Only a damaged file moves aside: an unreadable one or a read-only folder leaves it as
        // it is for a later run.
        if (attempt > 0 || !DamagedFile::IsDamage(rc)) {
            Debug::Log("analytics queue " + _file.string() + " cannot be used (" + problem +
                       "); keeping events in memory");
            _reopen = false;
            return false;
        }
        const fs::path aside = DamagedFile::FreeName(_file);
        if (!DamagedFile::MoveAside(_file, aside, ec)) {
            Debug::Log("analytics queue " + _file.string() + " is damaged (" + problem +
                       ") and cannot be moved aside (" + ec.message() +
                       "); keeping events in memory");
            _reopen = false;
            return false;
        }
        Debug::Log("analytics queue " + _file.string() + " was damaged (" + problem +
                   "); moved it to " + aside.string() + " and started fresh");
    }
    return false;
}

void AnalyticsQueue::OpenMemory() {
    // Ids go on from the file's: an upload in flight names rows by id.
    const std::int64_t last = LastId();
    sqlite3_close(_db);
    _fileBacked = false;
    _reopen = false;
    sqlite3_open(":memory:", &_db);
    Exec(
        "CREATE TABLE IF NOT EXISTS queue ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, payload TEXT NOT NULL)");
    // LastId gives 0 when the old database cannot be read; the acknowledged mark is then the
    // lowest safe starting point.
    const std::int64_t next = std::max(last, _acknowledged);
    if (next > 0)
        Exec(
            ("INSERT INTO sqlite_sequence(name, seq) VALUES('queue', " + std::to_string(next) + ")")
                .c_str());
}

void AnalyticsQueue::Fail(std::string_view what) {
    if (!_fileBacked) return;  // already in memory: nothing better to fall back to
    Debug::Log("analytics queue " + _file.string() + ": " + std::string(what) + " failed (" +
               sqlite3_errmsg(_db) + "); keeping events in memory");
    OpenMemory();
    // The new database is empty. Rows already in the file are not copied over, and the caller must
    // insert the failed event again.
    _count = 0;
}

// True means the caller should keep its data and try later. False leaves the error to the caller,
// which is also the answer for a memory database, since waiting would not help it.
bool AnalyticsQueue::Refused(int rc) {
    if (!_fileBacked || !IsWantOfRoom(rc)) return false;
    if (!_told)
        Debug::Log("analytics queue " + _file.string() + " is full (" + sqlite3_errmsg(_db) +
                   "); holding events until there is room");
    _told = true;
    return true;
}

int AnalyticsQueue::CountRows() {
    if (!_db) return 0;
    // Acknowledged rows whose deletion was refused are still in the file, so they are filtered out
    // here.
    Statement count(_db, "SELECT COUNT(*) FROM queue WHERE id > ?");
    if (!count || sqlite3_bind_int64(count.get(), 1, _acknowledged) != SQLITE_OK ||
        sqlite3_step(count.get()) != SQLITE_ROW)
        return 0;
    return sqlite3_column_int(count.get(), 0);
}

std::int64_t AnalyticsQueue::LastId() {
    if (!_db) return 0;
    // sqlite_sequence remembers the highest id given out even after its row is deleted, which
    // MAX(id) on the queue would not. With no entry the result is NULL, read as 0.
    Statement last(_db, "SELECT MAX(seq) FROM sqlite_sequence WHERE name = 'queue'");
    if (!last || sqlite3_step(last.get()) != SQLITE_ROW) return 0;
    return sqlite3_column_int64(last.get(), 0);
}

// Only reports the result; holding the event or falling back is up to the caller. `_db` is null
// while the file waits for room.
int AnalyticsQueue::Insert(std::string_view payload) {
    if (!_db) return SQLITE_CANTOPEN;
    Statement insert(_db, "INSERT INTO queue(payload) VALUES(?)");
    if (!insert) return sqlite3_extended_errcode(_db);
    if (sqlite3_bind_text(insert.get(), 1, payload.data(), static_cast<int>(payload.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK ||
        sqlite3_step(insert.get()) != SQLITE_DONE)
        return sqlite3_extended_errcode(_db);
    ++_count;
    return SQLITE_OK;
}

void AnalyticsQueue::Trim() {
    if (_count <= _maxRows) return;
    // Drops the oldest unacknowledged rows: with `_maxRows` 100 and `_count` 103, three go. If the
    // disk refuses, `_count` stays at 103 and a later Trim tries again.
    Statement trim(_db,
                   "DELETE FROM queue WHERE id IN "
                   "(SELECT id FROM queue WHERE id > ? ORDER BY id LIMIT ?)");
    if (trim && sqlite3_bind_int64(trim.get(), 1, _acknowledged) == SQLITE_OK &&
        sqlite3_bind_int(trim.get(), 2, _count - _maxRows) == SQLITE_OK &&
        sqlite3_step(trim.get()) == SQLITE_DONE)
        _count = _maxRows;
    else if (!Refused(sqlite3_extended_errcode(_db)))
        Fail("dropping old events");
}

// Deletion comes before the held events because the pages it frees can take them. True also when
// there was nothing to settle.
bool AnalyticsQueue::Retry() {
    if (_reopen) {
        if (!OpenFile(true)) return false;
        _reopen = false;
        _count = CountRows();
    }
    if (_removed < _acknowledged) {
        Statement remove(_db, "DELETE FROM queue WHERE id <= ?");
        if (remove && sqlite3_bind_int64(remove.get(), 1, _acknowledged) == SQLITE_OK &&
            sqlite3_step(remove.get()) == SQLITE_DONE)
            _removed = _acknowledged;
        else if (Refused(sqlite3_extended_errcode(_db)))
            return false;
        else
            Fail("removing sent events");
    }
    while (!_held.empty()) {
        const int rc = Insert(_held.front());
        if (rc == SQLITE_OK) {
            // Removed only once stored, so a refusal halfway keeps the rest in order.
            _held.pop_front();
            continue;
        }
        if (Refused(rc)) return false;
        if (!_fileBacked) {
            _held.pop_front();  // not even memory takes it
            continue;
        }
        // The event stays at the front, and the next pass inserts it into the memory database.
        Fail("writing an event");
    }
    if (_told && _fileBacked)
        Debug::Log("analytics queue " + _file.string() + ": events saved again");
    _told = false;
    Trim();
    return true;
}

void AnalyticsQueue::Push(std::string_view payload) {
    // Older held events must get their ids first. While any of them still waits, the new event
    // joins the back of the line instead of overtaking them.
    if (Retry()) {
        int rc = Insert(payload);
        if (rc != SQLITE_OK && !Refused(rc)) {
            Fail("writing an event");
            rc = Insert(payload);
        }
        if (rc == SQLITE_OK) {
            Trim();
            return;
        }
        // Memory refused it as well, so the event is dropped.
        if (!_fileBacked) return;
    }
    // A full disk may refuse deletes, so the limit is kept by dropping the oldest held events.
    // With a limit of 100 and 98 rows stored, a third held event pushes the first one out; with
    // 100 stored, the new event itself goes.
    _held.emplace_back(payload);
    while (Count() > _maxRows && !_held.empty()) _held.pop_front();
}

std::vector<AnalyticsQueue::Row> AnalyticsQueue::Peek(int count) {
    std::vector<Row> rows;
    // The result is ignored on purpose: rows already stored can be read even when nothing can be
    // written. Held events are not returned, as they have no id to acknowledge.
    Retry();
    if (!_db) return rows;
    Statement select(_db, "SELECT id, payload FROM queue WHERE id > ? ORDER BY id LIMIT ?");
    if (!select || sqlite3_bind_int64(select.get(), 1, _acknowledged) != SQLITE_OK ||
        sqlite3_bind_int(select.get(), 2, count) != SQLITE_OK)
        return rows;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        rows.push_back({sqlite3_column_int64(select.get(), 0), text ? text : ""});
    }
    return rows;
}

void AnalyticsQueue::RemoveUpTo(std::int64_t lastId) {
    // Delivered whatever the disk says: these rows are never handed out again.
    _acknowledged = std::max(_acknowledged, lastId);
    Retry();
    // Counted afresh, since the ids up to `lastId` may have gaps and do not tell how many rows
    // went.
    _count = CountRows();
}
