// The parts of the place finders both systems share, and the search's home, which the system names
// (platform/search_system.h).
#include "launch/place_sources.h"

#include "platform/files.h"
#include "platform/search_system.h"
#include "system/paths.h"

#include <algorithm>
#include <cstring>

namespace places
{
namespace
{
// The '\0' test is needed because strchr also finds a string's terminating null, so '\0' would
// otherwise count as a separator.
bool IsSeparator(char c)
{
    return c != '\0' && std::strchr(kPathSeparators, c) != nullptr;
}

char LowerAscii(char c)
{
    // Only ASCII 'A'–'Z' are folded, so other bytes, including each byte of a UTF-8 name, compare
    // exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWith(const std::string& name, const std::string& suffix)
{
    // The name must be strictly longer than the suffix, so a file named just ".json" is not taken;
    // "a.json" (6) against ".json" (5) goes on to the comparison.
    if (name.size() <= suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b)
                      { return kNamesIgnoreCase ? LowerAscii(a) == LowerAscii(b) : a == b; });
}
} // namespace

std::string Join(const std::string& folder, const std::string& name)
{
    // Drops one trailing separator before JoinPath, so "C:\Games\" and "x" are joined as
    // "C:\Games" and "x"; only one separator is removed.
    if (!folder.empty() && IsSeparator(folder.back()))
        return JoinPath(folder.substr(0, folder.size() - 1), name);
    return JoinPath(folder, name);
}

std::string TrimTrailingSeparators(std::string path)
{
    // A drive root such as "C:\" (three characters, ':' second) keeps its separator; "/" stops the
    // loop through the size check, and "/home/u//" becomes "/home/u".
    const auto driveRoot = [](const std::string& p) { return p.size() == 3 && p[1] == ':'; };
    while (path.size() > 1 && IsSeparator(path.back()) && !driveRoot(path))
        path.pop_back();
    return path;
}

std::string Parent(const std::string& path)
{
    const std::string clean = TrimTrailingSeparators(path);
    const std::size_t slash = clean.find_last_of(kPathSeparators);
    // A path with no separator, such as "C:" or "game", has no parent, and neither does Linux's
    // root.
    if (slash == std::string::npos || clean == "/")
        return {};
    // Nothing but separators before the last name: Linux's root, or on Windows no folder at all.
    if (clean.find_first_not_of(kPathSeparators) > slash)
        return slash == 0 && clean[0] == '/' && kPathSeparator == '/' ? "/" : "";
    // "C:\Games" has its separator at 2 after a drive letter, so it gets "" rather than the bare
    // "C:".
    if (slash == 2 && clean[1] == ':')
        return {};
    return clean.substr(0, slash);
}

void RootList::Add(const std::string& path, int depth, PlaceKind kind)
{
    if (path.empty())
        return;
    std::string clean = TrimTrailingSeparators(path);
    std::string key = clean;
    // The key is folded but the stored path keeps its spelling, so "C:\Games" and "c:\games\"
    // count once. The first Add wins, and a later duplicate's depth and kind are dropped.
    if (kNamesIgnoreCase)
        std::transform(key.begin(), key.end(), key.begin(), LowerAscii);
    if (keys_.insert(std::move(key)).second)
        roots.push_back({std::move(clean), depth, kind});
}

std::vector<std::string> ListFolder(const Sources& sources, const std::string& folder,
                                    const std::function<bool(const FolderEntry&)>& keep, std::size_t most)
{
    std::vector<std::string> names;
    FolderListing listing;
    const MountTable noMounts;
    // An empty folder is not read at all and gives no names.
    if (folder.empty() ||
        ReadFolder(folder, 0, false, noMounts, listing, sources.cancel) != FolderReadResult::Read)
        return names;
    for (const FolderEntry& entry : listing.entries)
        if (keep(entry))
            names.push_back(entry.name);
    // Bare names are sorted before the cap and the join, so the cap keeps the first `most` names
    // in name order.
    std::sort(names.begin(), names.end());
    if (names.size() > most)
        names.resize(most);
    for (std::string& name : names)
        name = Join(folder, name);
    return names;
}

std::vector<std::string> FilesEndingIn(const Sources& sources, const std::string& folder,
                                       const std::string& suffix)
{
    return ListFolder(sources, folder,
                      [&suffix](const FolderEntry& entry)
                      { return entry.kind == EntryKind::RegularFile && EndsWith(entry.name, suffix); });
}

std::vector<KeyedString> JsonFileStrings(const Sources& sources, const std::string& path, std::size_t maxSize,
                                         const std::vector<std::string>& keys)
{
    std::string text;
    // An empty path, or a file that cannot be read within `maxSize`, gives nothing.
    if (path.empty() || !ReadSmallFile(path, maxSize, text, sources.cancel))
        return {};
    std::vector<KeyedString> found = JsonStringsOfKeys(text, keys, sources.cancel);
    if (found.size() > kMaxGamesPerSource)
        found.resize(kMaxGamesPerSource);
    return found;
}

void AddHeroicGames(const Sources& sources, const std::string& config,
                    const std::function<std::string(const std::string&)>& local, RootList& roots)
{
    const struct
    {
        const char* file;
        std::vector<std::string> keys;
    } lists[] = {
        {"gog_store/installed.json", {"install_path"}},
        {"legendaryConfig/legendary/installed.json", {"install_path"}},
        {"sideload_apps/library.json", {"install_path", "folder_name", "executable"}},
        {"nile_config/nile/installed.json", {"path"}},
    };
    for (const auto& list : lists)
        for (const KeyedString& path :
             JsonFileStrings(sources, Join(config, list.file), kMaxStoreListSize, list.keys))
        {
            // An empty result from `local` is skipped by Add, and Parent of "" is "" too.
            const std::string here = local(path.value);
            if (path.key != "executable")
                roots.Add(here, kRootDepth, PlaceKind::Heroic);
            else
            {
                // A sideloaded game's folder is its executable's; a DOS game's is in DOSBOX/.
                roots.Add(Parent(here), kRootDepth, PlaceKind::Heroic);
                // For example "/g/Game/DOSBOX/game.exe" adds "/g/Game/DOSBOX" and then "/g/Game".
                roots.Add(Parent(Parent(here)), kRootDepth, PlaceKind::Heroic);
            }
        }
}
} // namespace places

// Linux: HOME and the XDG base folders. Windows: the profile, Roaming and Local application data.
SearchHome SearchHomeFromEnvironment()
{
    SearchHome home;
    home.home = SystemFolderPath(SystemFolder::Home);
    home.configHome = SystemFolderPath(SystemFolder::Config);
    home.dataHome = SystemFolderPath(SystemFolder::Data);
    return home;
}

std::vector<SearchRoot> FindSearchRoots(const SearchHome& home)
{
    // A flag that is never set, so this overload runs the search to its end.
    const std::atomic<bool> never{false};
    return FindSearchRoots(home, never);
}
