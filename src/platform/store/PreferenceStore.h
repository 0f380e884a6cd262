#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game's persistent key/value store: 32-bit ints and strings under text keys. Reads of an
// absent key (or of a key holding the other type) return the caller's default. Every write is on
// disk before the call returns; Checkpoint() at pause and quit makes it survive power loss too.
//
// Until Open (and again after Close) it is an empty in-memory store, so code under test needs no
// file; Close is also how a test starts over from an empty store. Main thread only.
class PreferenceStore final {
public:
    PreferenceStore() = delete;

    // Replaces the current store (file-backed or in-memory) with the one in `file`.
    static void Open(const std::filesystem::path& file);
    static void Close();
    // True between Open and Close, even if the file failed and the store fell back to memory.
    static bool IsOpen();
    // The file could not be opened: progress lives in memory until a later write opens it.
    static bool CannotSave();

    static int GetInt(const std::string& key, int defaultValue);
    static int GetInt(const std::string& key);
    static std::string GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, std::string_view value);

    // Every entry sorted by key, values as text; for the `prefs` dump.
    static std::vector<std::pair<std::string, std::string>> Entries();
    static void Checkpoint();
    // Heard once each time the disk starts refusing progress (it is kept and saved later); the
    // application tells the player. Survives Open and Close.
    static void OnCannotSave(std::function<void()> listener);

    // Where the file reaches lasting storage only later (a browser page's IndexedDB), its keeper
    // hears of every write here, and says whether each save got through: the first refusal of
    // a spell is heard by OnCannotSave like a full disk. Both survive Open and Close.
    static void OnWritten(std::function<void()> listener);
    static void LastingSave(bool saved);
};
