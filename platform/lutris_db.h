// Lutris's game list: the folder of each game in its SQLite database.
#pragma once

#include <string>
#include <vector>

// The non-empty `directory` of every row of the `games` table of the database at `path`, read
// without taking any lock and without writing anything beside it. False when the file is not a
// regular file of a sane size or is not such a database; `folders` then holds what was read.
[[nodiscard]] bool ReadLutrisGameFolders(const std::string& path, std::vector<std::string>& folders);

// The SQLite URI that opens `path` read-only and immutable: '%', '?' and '#' escaped.
std::string ImmutableSqliteUri(const std::string& path);
