#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// One SQLite file of key/value entries: each key holds either a 32-bit int or a string, and a
// set of the other type replaces it. Every write is committed before the call returns (WAL,
// synchronous=NORMAL), so it survives the process being killed right after; Checkpoint() folds
// the log into the main file so it also survives power loss.
//
// Failures never reach the caller. A damaged or foreign file (or one cut to 0 bytes) is moved
// aside (with its -wal and -shm) and the store starts fresh. A file that cannot be opened (or
// only for reading) leaves the store in memory, trying the file again at every write and saving
// the run's changes to it once it opens; an I/O error later on turns the store into an in-memory
// one for the rest of the run, keeping what it had read so far. Either way the console gets one
// line.
// A full disk keeps the file: the writes it refused are held (reads see them) and tried again
// with every later write, at each Checkpoint and when the store closes; the console line and the
// OnCannotSave listener hear of it once per spell of refusals.
//
// Main thread only.
class PreferenceDatabase final {
public:
    // In-memory store: starts empty, forgets everything when destroyed.
    PreferenceDatabase();
    // File-backed store; parent folders are created as needed.
    explicit PreferenceDatabase(const std::filesystem::path& file);
    ~PreferenceDatabase();

    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // A key holding a string reads as absent here (and an int key reads as absent for strings).
    int GetInt(const std::string& key, int defaultValue);
    int GetInt(const std::string& key) { return GetInt(key, 0); }
    std::string GetString(const std::string& key, const std::string& defaultValue);
    std::string GetString(const std::string& key) { return GetString(key, std::string()); }
    bool HasKey(const std::string& key);

    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, std::string_view value);

    // Every entry sorted by key (byte order), ints written as decimal text; for debug dumps.
    std::vector<std::pair<std::string, std::string>> Entries();

    // Copies the write-ahead log into the main file and syncs it; call at pause and quit.
    void Checkpoint();

    // False once the store lives in memory only: built that way, or after an I/O error.
    bool IsFileBacked() const;
    // The file could not be opened (or only for reading): the run's changes live in memory
    // until a later write finds it usable.
    bool WaitsForTheFile() const { return _reopen; }
    // The file asked for; empty for a store built in memory.
    const std::filesystem::path& Path() const { return _path; }
    // Writes held because the disk was full, not yet on disk.
    std::size_t UnsavedCount() const { return _unsaved.size(); }
    // Called once each time writes start being refused for want of space (to tell the player).
    void OnCannotSave(std::function<void()> listener) { _onCannotSave = std::move(listener); }
    // Test seam: caps the file at this many pages, so a test can fill "the disk" for real.
    void LimitPagesForTests(int pages);

private:
    struct Connection;

    void OpenFile();
    // Opens and checks the file (moving a damaged one aside); null with what went wrong.
    std::unique_ptr<Connection> OpenConnection(std::string& what, std::string& reason,
                                               bool& readOnly);
    // The file again after it could not be opened at start; true once it is in use.
    bool Reopen();
    void FallBackToMemory(std::string_view what, std::string_view reason);
    // Runs `attempt` on the current connection; a file error moves the store to memory once and
    // retries there. Returns false only when even the in-memory connection failed.
    template <typename Attempt>
    bool Run(std::string_view what, Attempt&& attempt);
    using Value = std::variant<int, std::string>;
    void Put(const std::string& key, Value value);
    // Tries to commit every held write in one transaction; true when none is left.
    bool SaveUnsaved();

    std::filesystem::path _path;
    std::unique_ptr<Connection> _connection;
    bool _fileBacked = false;
    std::map<std::string, Value> _unsaved;
    // Since the file could not be opened at start: tried again at each write, and the changes
    // made meanwhile, written to it once it opens.
    bool _reopen = false;
    std::map<std::string, Value> _changesInMemory;
    bool _told = false;
    std::function<void()> _onCannotSave;
};
