// The data search's walk: breadth first within each root, so shallow finds come first.
#include "launch/data_search.h"

#include "engines/engine_table.h"
#include "platform/search_io.h"
#include "system/paths.h"

#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <thread>

namespace
{
constexpr std::uint64_t kProgressEvery = 64;

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// What the listing must show before the full check (the one Play uses) is run on a folder: the
// first part of every required name, as a file or, for a name in a subfolder, as a folder. The
// verdict is the check's; this only spares it the folders that cannot pass.
struct Hint
{
    std::string name;
    EntryKind kind;
};

std::vector<Hint> HintsFor(EngineId game)
{
    std::vector<Hint> hints;
    for (const std::string& required : RequiredDataFiles(game))
    {
        const std::size_t slash = required.find('/');
        if (slash == std::string::npos)
            hints.push_back({required, EntryKind::RegularFile});
        else
            hints.push_back({required.substr(0, slash), EntryKind::Folder});
    }
    return hints;
}

bool MayPass(const std::vector<Hint>& hints, const FolderListing& listing)
{
    for (const Hint& hint : hints)
    {
        bool present = false;
        for (const FolderEntry& entry : listing.entries)
            if (entry.kind == hint.kind && SameIgnoringAsciiCase(entry.name, hint.name))
            {
                present = true;
                break;
            }
        if (!present)
            return false;
    }
    return true;
}

// A root may end in a separator ("/", "C:\\").
std::string ChildPath(const std::string& folder, const std::string& name)
{
    const bool separated = !folder.empty() && std::strchr(kPathSeparators, folder.back()) != nullptr;
    return separated ? folder + name : folder + kPathSeparator + name;
}
} // namespace

SearchSummary SearchGameData(EngineId game, const std::vector<SearchRoot>& roots, const SearchLimits& limits,
                             const std::atomic<bool>& cancel, SearchListener& listener)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limits.timeBudget;
    const std::vector<Hint> hints = HintsFor(game);
    const MountTable mounts = MountTable::OfThisProcess();
    SearchSummary summary;

    // Each folder seen, with the depth its root had left below it then. A folder reached again with
    // more depth left (a prefix under ~/Games, walked first as part of ~/Games) is walked again
    // below, so a later root is never cut short by an earlier, shallower road.
    std::map<FolderKey, int> seen;
    // A link to the root folder would walk the whole machine.
    FolderKey rootKey;
    if (FolderKeyOf("/", rootKey))
        seen[rootKey] = std::numeric_limits<int>::max();

    struct Pending
    {
        std::string path;
        int depth;
        std::uint64_t parentDevice;
    };
    FolderListing listing;
    for (const SearchRoot& root : roots)
    {
        bool announced = false;
        std::deque<Pending> queue = {{root.path, 0, 0}};
        while (!queue.empty())
        {
            if (cancel.load(std::memory_order_relaxed))
            {
                summary.end = SearchEnd::Cancelled;
                return summary;
            }
            if (Clock::now() >= deadline)
            {
                summary.end = SearchEnd::OutOfTime;
                return summary;
            }
            const Pending folder = std::move(queue.front());
            queue.pop_front();
            // A root is searched even on a network file system (a library the user put there);
            // below it, such mounts are not entered.
            const bool below = folder.depth > 0;
            if (ReadFolder(folder.path, folder.parentDevice, below, mounts, listing, cancel) !=
                FolderReadResult::Read)
                continue;
            const int left = root.depth - folder.depth;
            const auto [it, first] = seen.emplace(listing.key, left);
            if (!first)
            {
                if (it->second >= left)
                    continue;
                it->second = left;
            }
            if (!announced)
            {
                announced = true;
                summary.searched.push_back(root);
                listener.OnRoot(root);
            }
            if (first)
            {
                if (++summary.foldersVisited % kProgressEvery == 0)
                    listener.OnProgress(summary.foldersVisited);
                if (MayPass(hints, listing) && MissingDataFiles(game, folder.path).empty())
                {
                    DataFind find{folder.path, FallVersion::Correct};
                    if (EngineRow(game).checksFallVersion)
                        find.fallVersion = FallVersionState(folder.path);
                    listener.OnFind(find);
                }
            }
            if (left <= 0)
                continue;
            for (const FolderEntry& entry : listing.entries)
            {
                if (entry.kind != EntryKind::Folder)
                    continue;
                // Wine's drive letters: z: is the whole file system, the others lead back into it.
                if (entry.name == "dosdevices")
                    continue;
                // A prefix's C:\windows holds Wine itself, thousands of folders and no game; with a
                // prefix for every Proton game, walking each would eat the time budget.
                if (root.kind == PlaceKind::WinePrefix && folder.depth == 0 &&
                    SameIgnoringAsciiCase(entry.name, "windows"))
                    continue;
                if (entry.link)
                {
                    const auto target = seen.find(entry.target);
                    if (target != seen.end() && target->second >= left - 1)
                        continue;
                }
                queue.push_back({ChildPath(folder.path, entry.name), folder.depth + 1, listing.key.device});
            }
        }
    }
    listener.OnProgress(summary.foldersVisited);
    return summary;
}

// What the search thread and the DataSearch that started it share; the thread keeps it alive after
// the DataSearch is gone.
struct DataSearch::Shared
{
    std::atomic<bool> cancel{false};
    std::mutex mutex; // guards pending
    Update pending;
    std::mutex changedMutex; // held while `changed` runs, so ~DataSearch can wait out a call under way
    std::function<void()> changed;

    template <typename F>
    void Change(F change)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            change(pending);
        }
        std::lock_guard<std::mutex> lock(changedMutex);
        if (changed)
            changed();
    }
};

namespace
{
std::atomic<int> runningSearches{0};

class Recorder : public SearchListener
{
public:
    explicit Recorder(DataSearch::Shared& shared) : shared_(shared) {}
    void OnRoot(const SearchRoot& root) override
    {
        shared_.Change([&](DataSearch::Update& update) { update.currentRoot = root.path; });
    }
    void OnFind(const DataFind& find) override
    {
        shared_.Change([&](DataSearch::Update& update) { update.finds.push_back(find); });
    }
    void OnProgress(std::uint64_t foldersVisited) override
    {
        shared_.Change([&](DataSearch::Update& update) { update.foldersVisited = foldersVisited; });
    }

private:
    DataSearch::Shared& shared_;
};

void Run(const std::shared_ptr<DataSearch::Shared>& shared, EngineId game, const SearchHome& home,
         SearchLimits limits)
{
    Recorder recorder(*shared);
    const std::vector<SearchRoot> roots = FindSearchRoots(home, shared->cancel);
    const SearchSummary summary = shared->cancel.load()
                                      ? SearchSummary{SearchEnd::Cancelled, 0, {}}
                                      : SearchGameData(game, roots, limits, shared->cancel, recorder);
    shared->Change(
        [&](DataSearch::Update& update)
        {
            update.foldersVisited = summary.foldersVisited;
            update.ended = true;
            update.summary = summary;
        });
}
} // namespace

DataSearch::DataSearch(EngineId game, SearchHome home, SearchLimits limits, std::function<void()> changed)
    : shared_(std::make_shared<Shared>())
{
    shared_->changed = std::move(changed);
    ++runningSearches;
    std::thread(
        [shared = shared_, game, home = std::move(home), limits]
        {
            Run(shared, game, home, limits);
            --runningSearches;
        })
        .detach();
}

DataSearch::~DataSearch()
{
    Cancel();
    std::lock_guard<std::mutex> lock(shared_->changedMutex);
    shared_->changed = nullptr;
}

void DataSearch::Cancel()
{
    shared_->cancel.store(true, std::memory_order_relaxed);
}

DataSearch::Update DataSearch::TakeUpdate()
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    Update update = shared_->pending;
    shared_->pending.finds.clear();
    return update;
}

int DataSearch::Running()
{
    return runningSearches.load();
}
