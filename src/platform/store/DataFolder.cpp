/*
 * Works out the data folder from an override, the environment or the passwd entry, and separately
 * holds one process-wide path. Resolve does not store its result: Get returns it only after the
 * caller passes it to Set.
 */
#include "platform/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace {

std::filesystem::path& Chosen() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // Services started without a login environment still have a passwd entry.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    // If this fails too, the path is empty and Resolve returns the relative
    // .local/share/riddlebox.
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    // The base directory rules ignore a relative XDG_DATA_HOME as invalid.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        // "/data" gives /data/riddlebox, while "data" falls through to the home folder.
        if (std::filesystem::path base(xdg); base.is_absolute()) return base / "riddlebox";
    }
    return HomeFolder() / ".local" / "share" / "riddlebox";
}

void DataFolder::Set(const std::filesystem::path& folder) {
    Chosen() = folder;
}

const std::filesystem::path& DataFolder::Get() {
    return Chosen();
}
