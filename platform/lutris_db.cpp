// Reads Lutris's pga.db with the SQLite library.
#include "platform/lutris_db.h"

#include "platform/search_io.h"

#include <sqlite3.h>

#include <cstdio>

namespace
{
constexpr std::uint64_t kMaxDatabaseSize = 256u << 20;
} // namespace

std::string ImmutableSqliteUri(const std::string& path)
{
    std::string uri = "file:";
    for (const char c : path)
    {
        if (c == '%' || c == '?' || c == '#')
        {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        }
        else
            uri += c;
    }
    // immutable: no lock is taken (Lutris is never kept from writing) and no journal or -shm file
    // is made or rolled back beside its database. A read that races a write may see a torn page;
    // that costs at most a missed or an extra place to search, as every find is checked again.
    return uri + "?mode=ro&immutable=1";
}

bool ReadLutrisGameFolders(const std::string& path, std::vector<std::string>& folders)
{
    folders.clear();
    // SQLite would open a FIFO and block in it; only a regular file is handed over.
    if (!IsRegularFileUpTo(path, kMaxDatabaseSize))
        return false;
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(ImmutableSqliteUri(path).c_str(), &db, flags, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* query = nullptr;
    bool ok = sqlite3_prepare_v2(db, "SELECT directory FROM games", -1, &query, nullptr) == SQLITE_OK;
    int step = SQLITE_DONE;
    while (ok && (step = sqlite3_step(query)) == SQLITE_ROW)
    {
        const unsigned char* text = sqlite3_column_text(query, 0);
        const int size = sqlite3_column_bytes(query, 0);
        if (text != nullptr && size > 0)
            folders.emplace_back(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    }
    ok = ok && step == SQLITE_DONE;
    sqlite3_finalize(query);
    sqlite3_close(db);
    return ok;
}
