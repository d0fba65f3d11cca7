// What the finders of the stores' places share on both systems (launch/linux_places.cpp,
// launch/windows_places.cpp): paths in the system's own form, the list of roots, the capped readers
// of a store's folders and JSON files, and Heroic's lists of installed games.
#pragma once

#include "launch/search_places.h"
#include "platform/search_io.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace places
{
// Depths from each kind of root to a data folder with room to spare: a Steam game keeps its data up
// to four levels below steamapps/common ("<game>/DF/DAGGER/ARENA2"); an install sits in
// "<maker>/<game>/..." below Program Files.
constexpr int kRootDepth = 5;
constexpr int kHomeDepth = 6;

// What is read from each source, each far above what a real user's files hold (docs/design.md):
// Steam's library list is a few kilobytes; a store's list of installed games about a kilobyte a game;
// Heroic's settings a few kilobytes.
constexpr std::size_t kMaxVdfSize = 1u << 20;
constexpr std::size_t kMaxStoreListSize = 8u << 20;
constexpr std::size_t kMaxSettingsSize = 1u << 20;
// Installed games a store's list, a folder of game settings or of prefixes is read for.
constexpr std::size_t kMaxGamesPerSource = 2000;

// `name`, a relative path written with '/', below `folder`, in the system's separators.
std::string Join(const std::string& folder, const std::string& name);

// `path` without separators at its end; a root ("/", "C:\") stays whole.
std::string TrimTrailingSeparators(std::string path);

// The folder `path` is in: "" for none, and for a drive ("C:") or the start of a share.
std::string Parent(const std::string& path);

// The roots found so far, each path once (in any case where the system's names ignore it).
class RootList
{
public:
    void Add(const std::string& path, int depth, PlaceKind kind);
    std::vector<SearchRoot> roots;

private:
    std::unordered_set<std::string> keys_;
};

// What every reader of the stores' files needs: the home, and the search's stop.
struct Sources
{
    const SearchHome& home;
    const std::atomic<bool>& cancel;
    bool Cancelled() const { return cancel.load(std::memory_order_relaxed); }
};

// The entries of `folder` that `keep` accepts, as sorted full paths (the first `most` in name
// order); none when it cannot be read.
std::vector<std::string> ListFolder(const Sources& sources, const std::string& folder,
                                    const std::function<bool(const FolderEntry&)>& keep,
                                    std::size_t most = kMaxGamesPerSource);

// The regular files of `folder` whose names end in `suffix` (in any case where the system's names
// ignore it).
std::vector<std::string> FilesEndingIn(const Sources& sources, const std::string& folder,
                                       const std::string& suffix);

// The values of `keys` in the JSON file at `path` (at most kMaxGamesPerSource of them).
std::vector<KeyedString> JsonFileStrings(const Sources& sources, const std::string& path, std::size_t maxSize,
                                         const std::vector<std::string>& keys);

// The games of Heroic's lists of installed games in its settings folder `config` (GOG's, Epic's
// through legendary, Amazon's through nile, and the sideloaded apps): `local` makes a listed path a
// path here ("" for none).
void AddHeroicGames(const Sources& sources, const std::string& config,
                    const std::function<std::string(const std::string&)>& local, RootList& roots);
} // namespace places
