#pragma once
#include <filesystem>
#include <system_error>

// Moving a damaged SQLite file out of the way, kept for inspection: the file with its -wal and
// -shm, under one name free for all three (FILE.damaged-<unix time>[.n]), so earlier copies stay.
namespace DamagedFile {
std::filesystem::path FreeName(const std::filesystem::path& file);
// The log goes first: a stale -wal left beside a fresh file would be replayed into it. False (with
// ec) when a part that exists could not be moved.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside,
               std::error_code& ec);
// Whether a SQLite result code says the file itself is damaged or not a database (as opposed to
// unreadable, read-only or out of space).
bool IsDamage(int sqliteResult);
}  // namespace DamagedFile
