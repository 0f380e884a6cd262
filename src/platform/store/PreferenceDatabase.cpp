#include "platform/store/PreferenceDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/core/Debug.h"
#include "platform/store/DamagedFile.h"
#include "platform/store/detail/JournalMode.h"

namespace {

namespace fs = std::filesystem;

// Stamped into the file header so a SQLite file written by anything else is recognised as foreign.
constexpr int kApplicationId = 0x52426F78;  // "RBox"
constexpr int kSchemaVersion = 1;
// Long enough to ride out another connection's short write, short enough not to stall a frame
// for long when the file is held by a second copy of the game.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateSchema =
    "BEGIN;"
    "PRAGMA application_id = 1380085624;"
    "PRAGMA user_version = 1;"
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID;"
    "COMMIT;";
static_assert(kApplicationId == 1380085624, "kCreateSchema spells the application id out");

using Value = std::variant<int, std::string>;

bool IsFull(int rc) {
    return (rc & 0xff) == SQLITE_FULL;
}

std::string ErrorText(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// An empty string_view may carry a null pointer, which sqlite3_bind_text would store as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data() != nullptr ? text.data() : "",
                             static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text, sqlite3_column_bytes(statement, column))
                           : std::string();
}

// A statement left stepped keeps its read transaction open, which would block checkpoints, and
// SQLITE_STATIC bindings must not outlive the caller's buffers: reset and unbind on every exit.
class StatementUse final {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(statement, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            out = ColumnText(statement, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// quick_check reports "*** in database main ***" and the problems on separate lines; the console
// line must stay one line.
std::string OneLine(std::string text) {
    constexpr std::string_view kHeader = "*** in database main ***\n";
    if (text.rfind(kHeader, 0) == 0) text.erase(0, kHeader.size());
    for (std::size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
    return text;
}

// What opening found in the file.
struct Verdict {
    enum Kind { Usable, Fresh, Damaged, Failed } kind = Usable;
    std::string reason;
};

Verdict FromError(sqlite3* db, int rc);

Verdict SyncNormally(sqlite3* db) {
    if (int rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        rc != SQLITE_OK) {
        return FromError(db, rc);
    }
    return {};
}

Verdict FromError(sqlite3* db, int rc) {
    return {DamagedFile::IsDamage(rc) ? Verdict::Damaged : Verdict::Failed, ErrorText(db, rc)};
}

// sqlite3_open_v2 accepts any file; only a real read tells a garbage file apart.
Verdict Inspect(sqlite3* db) {
    std::string check;
    if (int rc = QueryText(db, "PRAGMA quick_check", check); rc != SQLITE_OK) {
        return FromError(db, rc);
    }
    if (check != "ok") return {Verdict::Damaged, "integrity check failed: " + OneLine(check)};

    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    for (auto [sql, out] : {std::pair{"PRAGMA application_id", &applicationId},
                            std::pair{"PRAGMA user_version", &version},
                            std::pair{"SELECT count(*) FROM sqlite_schema", &objects}}) {
        if (int rc = QueryInt(db, sql, *out); rc != SQLITE_OK) return FromError(db, rc);
    }
    if (applicationId == 0 && objects == 0) return {Verdict::Fresh, {}};
    if (applicationId == 0) return {Verdict::Damaged, "unknown table layout"};
    if (applicationId != kApplicationId) {
        return {Verdict::Damaged, "file of another application"};
    }
    if (version != kSchemaVersion) {
        return {Verdict::Damaged, "unknown schema version " + std::to_string(version)};
    }
    return {Verdict::Usable, {}};
}

// WAL (or the browser's journal mode, detail/JournalMode.h) with synchronous=NORMAL: a commit is
// in the log before the call returns, which survives the process dying; only power loss needs the
// sync that a checkpoint does. A fresh file is set up with synchronous=OFF (its caller turns
// NORMAL on after the schema): it holds nothing to lose yet, a file torn by power loss meanwhile
// is found damaged and made anew at the next start, and the half a dozen disk syncs that making
// it would cost stay off the first start's path.
Verdict Configure(sqlite3* db, bool fresh) {
    if (fresh) {
        if (int rc = sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
            return FromError(db, rc);
        }
    }
    std::string mode;
    const std::string wanted = JournalMode();
    if (int rc = QueryText(db, ("PRAGMA journal_mode = " + wanted).c_str(), mode);
        rc != SQLITE_OK) {
        return FromError(db, rc);
    }
    if (mode != wanted) {
        Debug::LogWarning("Preference store keeps journal mode '" + mode + "': " + wanted +
                          " unavailable");
    }
    return fresh ? Verdict{} : SyncNormally(db);
}

std::string PathText(const fs::path& path) {
    return path.string();
}

}  // namespace

struct PreferenceDatabase::Connection final {
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* list = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (sqlite3_stmt* statement : {read, write, list}) sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    int Prepare() {
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {"SELECT int_value, text_value FROM entries WHERE key = ?1", &read},
            {"INSERT OR REPLACE INTO entries (key, int_value, text_value) VALUES (?1, ?2, ?3)",
             &write},
            {"SELECT key, int_value, text_value FROM entries ORDER BY key", &list},
        };
        for (auto [sql, statement] : statements) {
            int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    static std::optional<Value> RowValue(sqlite3_stmt* statement, int firstColumn) {
        if (sqlite3_column_type(statement, firstColumn) != SQLITE_NULL) {
            const std::int64_t number = sqlite3_column_int64(statement, firstColumn);
            // Only a hand-edited file holds more than 32 bits; such a value reads as absent.
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return Value(static_cast<int>(number));
        }
        return Value(ColumnText(statement, firstColumn + 1));
    }

    int Read(const std::string& key, std::optional<Value>& out) {
        StatementUse use(read);
        out.reset();
        if (int rc = BindText(read, 1, key); rc != SQLITE_OK) return rc;
        const int rc = sqlite3_step(read);
        if (rc == SQLITE_ROW) {
            // A row whose value was unreadable still counts as a present key.
            out = RowValue(read, 0).value_or(Value(std::string()));
            return SQLITE_OK;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Write(const std::string& key, const Value& value) {
        StatementUse use(write);
        int rc = BindText(write, 1, key);
        if (const int* number = std::get_if<int>(&value)) {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(write, 2, *number);
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(write, 3);
        } else {
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(write, 2);
            if (rc == SQLITE_OK) rc = BindText(write, 3, std::get<std::string>(value));
        }
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(write);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    static std::unique_ptr<Connection> OpenInMemory() {
        auto connection = std::make_unique<Connection>();
        if (sqlite3_open_v2(":memory:", &connection->db, SQLITE_OPEN_READWRITE, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(connection->db, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
            connection->Prepare() != SQLITE_OK) {
            Debug::LogError("Preference store could not set up its in-memory database");
            return nullptr;
        }
        return connection;
    }

    // Calls visit(key, value) for every readable entry in key order.
    template <typename Visit>
    int List(Visit&& visit) {
        StatementUse use(list);
        int rc;
        while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
            if (auto value = RowValue(list, 1)) visit(ColumnText(list, 0), *value);
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

PreferenceDatabase::PreferenceDatabase() : _connection(Connection::OpenInMemory()) {}

PreferenceDatabase::PreferenceDatabase(const std::filesystem::path& file) : _path(file) {
    OpenFile();
}

PreferenceDatabase::~PreferenceDatabase() {
    if (!_unsaved.empty() && !SaveUnsaved())
        Debug::Log("Preference store " + PathText(_path) + ": " + std::to_string(_unsaved.size()) +
                   " change(s) could not be saved (the disk is full)");
}

void PreferenceDatabase::OpenFile() {
    std::string what, reason;
    bool readOnly = false;
    std::unique_ptr<Connection> file = OpenConnection(what, reason, readOnly);
    if (file) {
        _connection = std::move(file);
        _fileBacked = true;
        if (!readOnly) return;
        what = "could not be opened for writing";
        reason = "the file is read-only";
    }
    // What the file still gives stays readable (FallBackToMemory copies it); the file is
    // tried again at the next write, so a spell without it only costs what a kill would.
    FallBackToMemory(what, reason);
    _reopen = true;
}

bool PreferenceDatabase::Reopen() {
    std::string what, reason;
    bool readOnly = false;
    std::unique_ptr<Connection> file = OpenConnection(what, reason, readOnly);
    if (!file || readOnly) return false;
    _connection = std::move(file);
    _fileBacked = true;
    _reopen = false;
    // The run's own changes go over what the file holds, in one transaction.
    _unsaved = std::move(_changesInMemory);
    _changesInMemory.clear();
    Debug::Log("Preference store " + PathText(_path) + " opened; the run's progress goes to it");
    return true;
}

std::unique_ptr<PreferenceDatabase::Connection> PreferenceDatabase::OpenConnection(
    std::string& what, std::string& reason, bool& readOnly) {
    what = "could not be opened";
    std::error_code ec;
    if (const fs::path folder = _path.parent_path(); !folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            reason = ec.message();
            return nullptr;
        }
    }
    // A file that was there and is now empty lost everything it held: damage, not a first start
    // (unless a log with at least its 32-byte header holds the rest: SQLite reads the two).
    const fs::path log = PathText(_path) + "-wal";
    const bool emptied = fs::is_regular_file(_path, ec) && fs::file_size(_path, ec) == 0 && !ec &&
                         !(fs::is_regular_file(log, ec) && fs::file_size(log, ec) >= 32);
    // Moves the file aside (it and its companions exactly as found) and says so.
    auto moveAside = [&](const std::string& damage) {
        const fs::path aside = DamagedFile::FreeName(_path);
        if (!DamagedFile::MoveAside(_path, aside, ec)) {
            what = "was damaged (" + damage + ") and could not be moved aside";
            reason = ec.message();
            return false;
        }
        Debug::Log("Preference store " + PathText(_path) + " was damaged (" + damage +
                   "); moved it to " + PathText(aside) + " and started fresh");
        return true;
    };
    if (emptied && !moveAside("the file is empty")) return nullptr;
    // The second pass runs only on the fresh file that replaced a damaged one.
    for (int pass = 0;; ++pass) {
        auto candidate = std::make_unique<Connection>();
        int rc = sqlite3_open_v2(PathText(_path).c_str(), &candidate->db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            reason = ErrorText(candidate->db, rc);
            return nullptr;
        }
        // Until the file is accepted, closing must leave it and its -wal exactly as found.
        sqlite3_db_config(candidate->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(candidate->db, kBusyTimeoutMs);
        readOnly = sqlite3_db_readonly(candidate->db, "main") == 1;

        Verdict verdict = Inspect(candidate->db);
        if (verdict.kind == Verdict::Fresh) {
            verdict = readOnly ? Verdict{Verdict::Failed, "the file is read-only"}
                               : Configure(candidate->db, true);
            if (verdict.kind == Verdict::Usable &&
                (rc = sqlite3_exec(candidate->db, kCreateSchema, nullptr, nullptr, nullptr)) !=
                    SQLITE_OK) {
                verdict = FromError(candidate->db, rc);
            }
            if (verdict.kind == Verdict::Usable) verdict = SyncNormally(candidate->db);
        } else if (verdict.kind == Verdict::Usable && !readOnly) {
            verdict = Configure(candidate->db, false);
        }
        if (verdict.kind == Verdict::Usable) {
            rc = candidate->Prepare();
            if (rc != SQLITE_OK) {
                // Our header over tables we cannot use is as foreign as any other layout.
                const bool layout = DamagedFile::IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR;
                verdict = {layout ? Verdict::Damaged : Verdict::Failed,
                           ErrorText(candidate->db, rc)};
            } else if ((rc = candidate->List([](const std::string&, const Value&) {})) !=
                       SQLITE_OK) {
                verdict = FromError(candidate->db, rc);
            }
        }

        if (verdict.kind == Verdict::Failed || (verdict.kind == Verdict::Damaged && pass > 0)) {
            reason = verdict.reason;
            return nullptr;
        }
        if (verdict.kind == Verdict::Damaged) {
            candidate.reset();
            if (!moveAside(verdict.reason)) return nullptr;
            continue;
        }

        sqlite3_db_config(candidate->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return candidate;
    }
}

void PreferenceDatabase::FallBackToMemory(std::string_view what, std::string_view reason) {
    Debug::Log("Preference store " + PathText(_path) + " " + std::string(what) + " (" +
               std::string(reason) + "); keeping preferences in memory for this run");
    auto memory = Connection::OpenInMemory();
    if (memory && _connection) {
        // Keep what the file still gives, so the rest of the run sees a consistent store.
        _connection->List(
            [&](const std::string& key, const Value& value) { memory->Write(key, value); });
    }
    _connection = std::move(memory);
    _fileBacked = false;
}

template <typename Attempt>
bool PreferenceDatabase::Run(std::string_view what, Attempt&& attempt) {
    if (!_connection) return false;
    const int rc = attempt(*_connection);
    if (rc == SQLITE_OK) return true;
    if (!_fileBacked) return false;
    if (IsFull(rc)) return false;  // the file is fine; a later try may find room
    FallBackToMemory(what, ErrorText(_connection->db, rc));
    return _connection && attempt(*_connection) == SQLITE_OK;
}

int PreferenceDatabase::GetInt(const std::string& key, int defaultValue) {
    std::optional<Value> value;
    if (auto held = _unsaved.find(key); held != _unsaved.end())
        value = held->second;
    else if (!Run("could not be read", [&](Connection& c) { return c.Read(key, value); })) {
        return defaultValue;
    }
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

std::string PreferenceDatabase::GetString(const std::string& key, const std::string& defaultValue) {
    std::optional<Value> value;
    if (auto held = _unsaved.find(key); held != _unsaved.end())
        value = held->second;
    else if (!Run("could not be read", [&](Connection& c) { return c.Read(key, value); })) {
        return defaultValue;
    }
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? std::move(*text) : defaultValue;
}

bool PreferenceDatabase::HasKey(const std::string& key) {
    if (_unsaved.contains(key)) return true;
    std::optional<Value> value;
    return Run("could not be read", [&](Connection& c) { return c.Read(key, value); }) &&
           value.has_value();
}

void PreferenceDatabase::SetInt(const std::string& key, int value) {
    Put(key, Value(value));
}

void PreferenceDatabase::SetString(const std::string& key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

void PreferenceDatabase::Put(const std::string& key, Value value) {
    if (!_fileBacked) {
        Run("could not be written", [&](Connection& c) { return c.Write(key, value); });
        if (!_reopen) return;
        _changesInMemory.insert_or_assign(key, value);
        if (!Reopen()) return;
        SaveUnsaved();
        return;
    }
    // Held first and committed with whatever the disk refused before, in one transaction, so
    // the file never has a newer change without an older one.
    _unsaved.insert_or_assign(key, std::move(value));
    SaveUnsaved();
}

bool PreferenceDatabase::SaveUnsaved() {
    if (_unsaved.empty()) return true;
    if (!_fileBacked || !_connection) return false;
    Connection& c = *_connection;
    // The usual case, one change and nothing held: a plain write commits by itself.
    const bool single = _unsaved.size() == 1;
    int rc = single ? SQLITE_OK : sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = _unsaved.begin(); rc == SQLITE_OK && it != _unsaved.end(); ++it)
        rc = c.Write(it->first, it->second);
    if (rc == SQLITE_OK && !single) rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        _unsaved.clear();
        if (_told) Debug::Log("Preference store " + PathText(_path) + ": progress saved again");
        _told = false;
        return true;
    }
    const std::string reason = ErrorText(c.db, rc);
    if (!sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (IsFull(rc)) {
        if (!_told) {
            _told = true;
            Debug::Log("Preference store " + PathText(_path) + " is full (" + reason +
                       "); progress is kept until it can be saved");
            if (_onCannotSave) _onCannotSave();
        }
        return false;
    }
    // Any other failure: the old way, in memory for the rest of the run, holding on to every
    // change.
    std::map<std::string, Value> held = std::move(_unsaved);
    _unsaved.clear();
    FallBackToMemory("could not be written", reason);
    if (_connection)
        for (const auto& [key, value] : held) _connection->Write(key, value);
    return false;
}

void PreferenceDatabase::LimitPagesForTests(int pages) {
    if (_connection)
        sqlite3_exec(_connection->db, ("PRAGMA max_page_count = " + std::to_string(pages)).c_str(),
                     nullptr, nullptr, nullptr);
}

std::vector<std::pair<std::string, std::string>> PreferenceDatabase::Entries() {
    std::map<std::string, Value> all;
    Run("could not be read", [&](Connection& c) {
        all.clear();
        return c.List([&](const std::string& key, const Value& value) { all[key] = value; });
    });
    for (const auto& [key, value] : _unsaved) all[key] = value;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, value] : all) {
        const int* number = std::get_if<int>(&value);
        entries.emplace_back(
            key, number != nullptr ? std::to_string(*number) : std::get<std::string>(value));
    }
    return entries;
}

void PreferenceDatabase::Checkpoint() {
    if (!_fileBacked) return;
    SaveUnsaved();
    bool deferred = false;
    Run("could not be synced to disk", [&](Connection& c) {
        if (!_fileBacked) return SQLITE_OK;
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(c.db, "PRAGMA wal_checkpoint(FULL)", -1, &statement, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            // First column: 1 when another connection kept the checkpoint from finishing.
            deferred = sqlite3_column_int(statement, 0) != 0;
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        // A busy file is a retry at the next pause, not a failing disk.
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            deferred = true;
            rc = SQLITE_OK;
        }
        return rc;
    });
    if (deferred) Debug::LogWarning("Preference store checkpoint deferred: the file is busy");
}

bool PreferenceDatabase::IsFileBacked() const {
    return _fileBacked;
}
