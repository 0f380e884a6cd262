/*
 * Finds an unused name for a damaged SQLite file and renames the file and its companions to it one
 * at a time; the caller picks the name first, because the move does not check the destination.
 */
#include "platform/store/DamagedFile.h"

#include <sqlite3.h>

#include <ctime>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {
// The empty suffix is the database itself, last so that a failed log rename leaves it in place.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", ""};

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}
}  // namespace

fs::path DamagedFile::FreeName(const fs::path& file) {
    const std::string stamp = ".damaged-" + std::to_string(std::time(nullptr));
    for (int n = 1;; ++n) {
        // For prefs.db at time 1700000000 the tries are prefs.db.damaged-1700000000, then
        // prefs.db.damaged-1700000000.2.
        fs::path candidate = WithSuffix(file, n == 1 ? stamp : stamp + "." + std::to_string(n));
        bool taken = false;
        for (std::string_view companion : kCompanions) {
            std::error_code ec;
            taken = taken || fs::exists(WithSuffix(candidate, companion), ec);
        }
        if (!taken) return candidate;
    }
}

bool DamagedFile::MoveAside(const fs::path& file, const fs::path& aside, std::error_code& ec) {
    for (std::string_view companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(aside, companion), ec);
        if (ec) return false;
    }
    ec.clear();
    return true;
}

bool DamagedFile::IsDamage(int sqliteResult) {
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = sqliteResult & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}
