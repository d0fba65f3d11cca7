// Lutris's game list: the folder of each game in its SQLite database.
// Implemented by platform/lutris_db.cpp on Linux; on Windows, which has no Lutris, by
// platform/windows/search_io.cpp (nothing read).
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

// Installed games a real Lutris library holds with a folder: far fewer than this.
constexpr std::size_t kMaxLutrisGameFolders = 2000;

// The non-empty `directory` of the rows of the `games` table of the database at `path` (at most
// kMaxLutrisGameFolders), read as Lutris's own readers do, never keeping Lutris from writing: read
// only, waiting a moment at most for a writer's lock, so rows still in the write-ahead log are seen;
// only when that fails, read as an immutable file (no lock, no log). Nothing is written beside it.
// False when the file is not a regular file of a sane size or is not such a database, or `cancel`
// was set; `folders` then holds what was read.
[[nodiscard]] bool ReadLutrisGameFolders(const std::string& path, std::vector<std::string>& folders,
                                         const std::atomic<bool>& cancel);

// The SQLite URI that opens `path` read-only ('%', '?' and '#' escaped), and immutable when asked.
std::string ReadOnlySqliteUri(const std::string& path, bool immutable);
