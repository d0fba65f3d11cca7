// Reads Lutris's pga.db with the SQLite library.
#include "platform/lutris_db.h"

#include "platform/search_io.h"

#include <sqlite3.h>

#include <cstdio>

namespace
{
constexpr std::uint64_t kMaxDatabaseSize = 256u << 20;
// Lutris commits a game's row in milliseconds; a lock held longer is not waited out.
constexpr int kBusyTimeoutMs = 100;

enum class ReadResult
{
    Read,
    Failed,
    Cancelled,
};

int StopWhenCancelled(void* cancel)
{
    return static_cast<const std::atomic<bool>*>(cancel)->load(std::memory_order_relaxed) ? 1 : 0;
}

ReadResult ReadFolders(const std::string& path, bool immutable, std::vector<std::string>& folders,
                       const std::atomic<bool>& cancel)
{
    folders.clear();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(ReadOnlySqliteUri(path, immutable).c_str(), &db, flags, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return ReadResult::Failed;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_progress_handler(db, 1000, StopWhenCancelled, const_cast<std::atomic<bool>*>(&cancel));
    sqlite3_stmt* query = nullptr;
    const std::string sql =
        "SELECT directory FROM games WHERE directory IS NOT NULL AND directory <> '' LIMIT " +
        std::to_string(kMaxLutrisGameFolders);
    bool ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK;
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
    if (cancel.load(std::memory_order_relaxed))
        return ReadResult::Cancelled;
    return ok ? ReadResult::Read : ReadResult::Failed;
}
} // namespace

std::string ReadOnlySqliteUri(const std::string& path, bool immutable)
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
    // immutable: no lock is taken and no journal or -shm file is made or rolled back beside the
    // database. A read that races a write may see a torn page; that costs at most a missed or an
    // extra place to search, as every find is checked again.
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

bool ReadLutrisGameFolders(const std::string& path, std::vector<std::string>& folders,
                           const std::atomic<bool>& cancel)
{
    folders.clear();
    // SQLite would open a FIFO and block in it; only a regular file is handed over.
    if (!IsRegularFileUpTo(path, kMaxDatabaseSize))
        return false;
    // Busy past the timeout (a long write, a hot journal only a writer may roll back) or a write-ahead
    // log whose shared memory cannot be opened: the file as it stands on disk.
    switch (ReadFolders(path, false, folders, cancel))
    {
    case ReadResult::Read:
        return true;
    case ReadResult::Cancelled:
        return false;
    case ReadResult::Failed:
        break;
    }
    return ReadFolders(path, true, folders, cancel) == ReadResult::Read;
}
