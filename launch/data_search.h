// The search for game data: walks the search roots for folders that pass an engine's data check,
// on a thread of its own, and hands progress and finds to the window through a locked queue.
#pragma once

#include "launch/data_files.h"
#include "launch/search_places.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct DataFind
{
    std::string folder;                             // as reached from its root, no trailing separator
    FallVersion fallVersion = FallVersion::Correct; // Fall.exe beside it (Brannox only)
};

enum class SearchEnd
{
    Finished,
    Cancelled,
    OutOfTime,
};

struct SearchLimits
{
    std::chrono::milliseconds timeBudget{30000};
};

// Told of the search's steps, on the thread that runs it.
class SearchListener
{
public:
    virtual ~SearchListener() = default;
    virtual void OnRoot(const SearchRoot& root) = 0; // a root that exists is being searched
    virtual void OnFind(const DataFind& find) = 0;
    virtual void OnProgress(std::uint64_t foldersVisited) = 0; // every few dozen folders
};

struct SearchSummary
{
    SearchEnd end = SearchEnd::Finished;
    std::uint64_t foldersVisited = 0;
    std::vector<SearchRoot> searched; // the roots that existed and were looked at
};

// Searches `roots` in order, each to its depth, on the calling thread. Each folder is checked
// once however many roads lead to it; it is listed again only when a later road reaches it with
// more depth left below it than any before (links are followed only then, or to folders not yet
// seen), so a later root is never cut short by an earlier one that reached it deeper; special
// files are never opened; unreadable folders are passed over; pseudo and network file systems below
// a root are not entered, and Wine's dosdevices links (one of them is the whole file system) are
// not followed. `cancel` and the time budget are checked before each folder is read, `cancel` also
// between its entries.
SearchSummary SearchGameData(EngineId game, const std::vector<SearchRoot>& roots, const SearchLimits& limits,
                             const std::atomic<bool>& cancel, SearchListener& listener);

// One search on its own thread: finds the roots from `home`, then searches them. The window takes
// what has happened since it last asked with TakeUpdate; nothing here touches the toolkit.
// Destroying it cancels the search and waits only for a call of `changed` under way, never for the
// thread: the thread is detached (it may be held up in a slow folder or file), ends on its own at
// its next step and never calls `changed` again.
class DataSearch
{
public:
    struct Update
    {
        std::vector<DataFind> finds; // new since the last update
        std::string currentRoot;     // the root being searched ("" before the first)
        std::uint64_t foldersVisited = 0;
        bool ended = false;
        SearchSummary summary; // once ended
    };

    // `changed`, when given, is called on the search thread whenever there is something new to take
    // (for wxTheApp->CallAfter or a wake-up); it must not touch windows itself.
    DataSearch(EngineId game, SearchHome home, SearchLimits limits = {}, std::function<void()> changed = {});
    ~DataSearch();
    DataSearch(const DataSearch&) = delete;
    DataSearch& operator=(const DataSearch&) = delete;

    void Cancel(); // returns at once; the search ends at its next step
    Update TakeUpdate();

    // Searches whose threads have not ended yet, in this process.
    static int Running();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};
