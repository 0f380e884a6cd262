#pragma once
#include <filesystem>
#include <string>

// The folder that holds everything the game keeps between runs: the preference file
// (`<folder>/prefs.db`), the install id, the analytics queue.
class DataFolder final {
public:
    DataFolder() = delete;

    // `overrideDir` when non-empty (--data-dir), else $XDG_DATA_HOME/riddlebox, else
    // $HOME/.local/share/riddlebox. Creates nothing.
    static std::filesystem::path Resolve(const std::string& overrideDir);

    // The folder chosen at start-up. Get() is empty until Set(): code under test that never
    // chose one must not write into the player's real folder.
    static void Set(const std::filesystem::path& folder);
    static const std::filesystem::path& Get();
};
