// The places Linux players keep these games in, found from the launchers' own files: Steam, Heroic,
// Lutris, Bottles and the Wine prefixes of each.
#include "launch/search_places.h"

#include "launch/place_sources.h"
#include "launch/steam_libraries.h"
#include "platform/lutris_db.h"
#include "platform/search_io.h"
#include "platform/search_system.h"
#include "platform/yaml_map.h"

#include <algorithm>
#include <cctype>

using namespace places;

namespace
{
// A Windows install sits below a prefix's drive_c in "Program Files (x86)/<maker>/<game>/...".
constexpr int kPrefixDepth = 6;

// A game's settings are a few kilobytes; a Lutris game file under two.
constexpr std::size_t kMaxGameSettingsSize = 256u << 10;
constexpr std::size_t kMaxYamlSize = 64u << 10;
// Lutris's and Bottles' YAML nests three levels or so.
constexpr std::size_t kMaxYamlFlowDepth = 32;

// Paths in these files are absolute; Heroic writes "~/" in a few hand-edited ones.
std::string Absolute(const std::string& path, const std::string& home)
{
    if (path.rfind("~/", 0) == 0)
        return Join(home, path.substr(2));
    return SettingsPathOfUtf8(path);
}

// The subfolders of `folder` (for folders that hold one Wine prefix each).
std::vector<std::string> Subfolders(const Sources& sources, const std::string& folder)
{
    return ListFolder(sources, folder,
                      [](const FolderEntry& entry) { return entry.kind == EntryKind::Folder; });
}

// The entry of `folder` named `name` ignoring ASCII case (old Steam clients wrote "SteamApps"), or
// `name` itself when there is none.
std::string EntryIgnoringCase(const Sources& sources, const std::string& folder, const std::string& name)
{
    FolderListing listing;
    const MountTable noMounts;
    if (ReadFolder(folder, 0, false, noMounts, listing, sources.cancel) == FolderReadResult::Read)
    {
        if (std::any_of(listing.entries.begin(), listing.entries.end(),
                        [&name](const FolderEntry& entry) { return entry.name == name; }))
            return Join(folder, name);
        for (const FolderEntry& entry : listing.entries)
            if (entry.kind == EntryKind::Folder && entry.name.size() == name.size() &&
                std::equal(name.begin(), name.end(), entry.name.begin(),
                           [](char a, char b) {
                               return std::tolower(static_cast<unsigned char>(a)) ==
                                      std::tolower(static_cast<unsigned char>(b));
                           }))
                return Join(folder, entry.name);
    }
    return Join(folder, name);
}

// A Windows path ("C:\Program Files (x86)\Steam", "D:\SteamLibrary") as the prefix's drives map it:
// C: is drive_c, another letter what its dosdevices link names; "" when it maps to nothing.
std::string WindowsPathInPrefix(const std::string& prefix, const std::string& path)
{
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
        return {};
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    std::string rest = path.substr(2);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    std::string drive;
    if (letter == 'c')
        drive = Join(prefix, "drive_c");
    else
    {
        const std::string devices = Join(prefix, "dosdevices");
        std::string target;
        if (!ReadLinkText(Join(devices, std::string(1, letter) + ":"), target) || target.empty())
            return {};
        drive = target[0] == '/' ? target : Join(devices, target);
    }
    return rest.empty() ? drive : Join(drive, rest);
}

// One Steam installation: its own library, those its lists name, each library's games and the Wine
// prefixes Proton made in it (compatdata/<id>/pfx). `local` turns a listed path into a path here.
template <typename Local>
void AddSteamInstall(const Sources& sources, const std::string& install, Local local, RootList& roots,
                     std::vector<std::string>& prefixes)
{
    std::vector<std::string> libraries = {install};
    auto read = [&](const std::string& file, auto parse)
    {
        std::string text;
        if (ReadSmallFile(file, kMaxVdfSize, text, sources.cancel))
            for (const std::string& library : parse(text, sources.cancel))
                libraries.push_back(local(library));
    };
    read(Join(EntryIgnoringCase(sources, install, "steamapps"), "libraryfolders.vdf"),
         [](std::string_view text, const std::atomic<bool>& cancel)
         { return ParseSteamLibraryFolders(text, cancel); });
    read(Join(install, "config/libraryfolders.vdf"),
         [](std::string_view text, const std::atomic<bool>& cancel)
         { return ParseSteamLibraryFolders(text, cancel); });
    // Libraries that older clients kept in config.vdf, and that libraryfolders.vdf may have lost.
    read(Join(install, "config/config.vdf"), [](std::string_view text, const std::atomic<bool>& cancel)
         { return ParseSteamConfigLibraries(text, cancel); });
    for (const std::string& library : libraries)
    {
        if (library.empty() || sources.Cancelled())
            continue;
        const std::string apps = EntryIgnoringCase(sources, library, "steamapps");
        roots.Add(EntryIgnoringCase(sources, apps, "common"), kRootDepth, PlaceKind::SteamLibrary);
        for (const std::string& compat : Subfolders(sources, EntryIgnoringCase(sources, apps, "compatdata")))
            prefixes.push_back(Join(compat, "pfx"));
    }
}

void AddSteam(const Sources& sources, RootList& roots, std::vector<std::string>& prefixes)
{
    const SearchHome& home = sources.home;
    const std::vector<std::string> installs = {
        Join(home.dataHome, "Steam"),
        Join(home.home, ".local/share/Steam"),
        // Debian's own steam package.
        Join(home.home, ".steam/debian-installation"),
        // Usually links to one above: searched after it, so finds show the real path.
        Join(home.home, ".steam/steam"),
        Join(home.home, ".steam/root"),
        Join(home.home, ".var/app/com.valvesoftware.Steam/.local/share/Steam"),
        Join(home.home, ".var/app/com.valvesoftware.Steam/data/Steam"),
        Join(home.home, "snap/steam/common/.local/share/Steam"),
    };
    for (const std::string& install : installs)
        AddSteamInstall(
            sources, install, [&home](const std::string& path) { return Absolute(path, home.home); }, roots,
            prefixes);
}

void AddHeroic(const Sources& sources, RootList& roots, std::vector<std::string>& prefixes,
               std::vector<std::string>& prefixFolders, std::vector<std::string>& gameFolders)
{
    const SearchHome& home = sources.home;
    // The legendary command line's own list (older Heroic used it too): an object keyed by app name.
    for (const KeyedString& path : JsonFileStrings(sources, Join(home.configHome, "legendary/installed.json"),
                                                   kMaxStoreListSize, {"install_path"}))
        roots.Add(Absolute(path.value, home.home), kRootDepth, PlaceKind::Heroic);
    // Heroic's default place for prefixes, each subfolder one ("default" too).
    prefixFolders.push_back(Join(home.home, "Games/Heroic/Prefixes"));
    const std::vector<std::string> configs = {
        Join(home.configHome, "heroic"),
        Join(home.home, ".var/app/com.heroicgameslauncher.hgl/config/heroic"),
    };
    for (const std::string& config : configs)
    {
        AddHeroicGames(
            sources, config, [&home](const std::string& path) { return Absolute(path, home.home); }, roots);
        // defaultWinePrefixDir is the key Heroic's settings page changes; defaultWinePrefix the older one.
        for (const KeyedString& path : JsonFileStrings(
                 sources, Join(config, "config.json"), kMaxSettingsSize,
                 {"defaultInstallPath", "defaultWinePrefix", "defaultWinePrefixDir", "winePrefix"}))
        {
            const std::string absolute = Absolute(path.value, home.home);
            if (path.key == "defaultInstallPath")
                gameFolders.push_back(absolute);
            else if (path.key == "winePrefix")
                prefixes.push_back(absolute);
            else
                prefixFolders.push_back(absolute);
        }
        for (const std::string& file : FilesEndingIn(sources, Join(config, "GamesConfig"), ".json"))
        {
            if (sources.Cancelled())
                return;
            for (const KeyedString& path :
                 JsonFileStrings(sources, file, kMaxGameSettingsSize, {"winePrefix"}))
                prefixes.push_back(Absolute(path.value, home.home));
        }
    }
}

// A folder a game file names, and the one it is in: never the home folder or a folder above it,
// which the home root searches.
void AddFolderAndParent(const SearchHome& home, const std::string& folder, RootList& roots)
{
    for (const std::string& path : {folder, Parent(folder)})
        if (!path.empty() && path != "/" &&
            (home.home + "/").rfind(TrimTrailingSeparators(path) + "/", 0) != 0)
            roots.Add(path, kRootDepth, PlaceKind::Lutris);
}

void AddLutris(const Sources& sources, RootList& roots, std::vector<std::string>& prefixes)
{
    const SearchHome& home = sources.home;
    const std::vector<std::string> dataFolders = {
        Join(home.dataHome, "lutris"),
        Join(home.home, ".var/app/net.lutris.Lutris/data/lutris"),
    };
    for (const std::string& data : dataFolders)
    {
        std::vector<std::string> folders;
        // A broken or half-read database still gives the rows read before the fault.
        (void)ReadLutrisGameFolders(Join(data, "pga.db"), folders, sources.cancel);
        for (const std::string& folder : folders)
            roots.Add(Absolute(folder, home.home), kPrefixDepth, PlaceKind::Lutris);
    }
    // Game configurations name their Wine prefixes (older versions keep them under the config folder).
    const std::vector<std::string> configFolders = {
        Join(home.configHome, "lutris/games"),
        Join(home.dataHome, "lutris/games"),
        Join(home.home, ".var/app/net.lutris.Lutris/config/lutris/games"),
        Join(home.home, ".var/app/net.lutris.Lutris/data/lutris/games"),
    };
    for (const std::string& folder : configFolders)
        for (const std::string& file : FilesEndingIn(sources, folder, ".yml"))
        {
            if (sources.Cancelled())
                return;
            std::string text;
            if (!ReadSmallFile(file, kMaxYamlSize, text, sources.cancel))
                continue;
            // A game added by hand has no folder in pga.db: the game file's paths lead to it.
            for (const KeyedString& path : LutrisGamePaths(text))
            {
                const std::string absolute = Absolute(path.value, home.home);
                if (path.key == "prefix")
                    prefixes.push_back(absolute);
                AddFolderAndParent(
                    home, path.key == "exe" || path.key == "main_file" ? Parent(absolute) : absolute, roots);
            }
        }
}

// Bottles: each subfolder of its bottles folder (or of the one data.yml's custom_bottles_path
// names) is a prefix, or holds only placeholder.yml naming the prefix made elsewhere.
void AddBottles(const Sources& sources, std::vector<std::string>& prefixes)
{
    const SearchHome& home = sources.home;
    std::vector<std::string> bottleFolders;
    for (const std::string& data :
         {Join(home.dataHome, "bottles"), Join(home.home, ".var/app/com.usebottles.bottles/data/bottles")})
    {
        bottleFolders.push_back(Join(data, "bottles"));
        std::string text;
        if (ReadSmallFile(Join(data, "data.yml"), kMaxYamlSize, text, sources.cancel))
            for (const KeyedString& path : YamlStringsOfKeys(text, "", {"custom_bottles_path"}))
                bottleFolders.push_back(Absolute(path.value, home.home));
    }
    for (const std::string& folder : bottleFolders)
        for (const std::string& bottle : Subfolders(sources, folder))
        {
            if (sources.Cancelled())
                return;
            prefixes.push_back(bottle);
            std::string text;
            if (ReadSmallFile(Join(bottle, "placeholder.yml"), kMaxYamlSize, text, sources.cancel))
                for (const KeyedString& path : YamlStringsOfKeys(text, "", {"Path"}))
                    prefixes.push_back(Absolute(path.value, home.home));
        }
}
} // namespace

std::vector<SearchRoot> FindSearchRoots(const SearchHome& home, const std::atomic<bool>& cancel)
{
    RootList roots;
    if (home.home.empty())
        return roots.roots;
    const Sources sources{home, cancel};
    std::vector<std::string> prefixes;      // one Wine prefix each
    std::vector<std::string> prefixFolders; // folders of Wine prefixes
    std::vector<std::string> gameFolders;

    AddSteam(sources, roots, prefixes);
    AddHeroic(sources, roots, prefixes, prefixFolders, gameFolders);
    AddLutris(sources, roots, prefixes);
    if (sources.Cancelled())
        return {};

    roots.Add(Join(home.home, "Games"), kRootDepth, PlaceKind::GamesFolder);
    roots.Add(Join(home.home, "GOG Games"), kRootDepth, PlaceKind::GamesFolder);
    for (const std::string& folder : gameFolders)
        roots.Add(folder, kRootDepth, PlaceKind::GamesFolder);

    prefixes.insert(prefixes.begin(), Join(home.home, ".wine"));
    AddBottles(sources, prefixes);
    prefixFolders.push_back(Join(home.dataHome, "wineprefixes"));
    prefixFolders.push_back(Join(home.home, ".PlayOnLinux/wineprefix"));
    for (const std::string& folder : prefixFolders)
        if (!folder.empty())
            for (const std::string& prefix : Subfolders(sources, folder))
                prefixes.push_back(prefix);
    // By index: a Steam installation inside a prefix may add its Proton prefixes.
    for (std::size_t i = 0; i < prefixes.size() && !sources.Cancelled(); ++i)
    {
        const std::string prefix = prefixes[i];
        if (prefix.empty())
            continue;
        // Windows Steam and GOG Galaxy inside the prefix keep games deeper than a prefix is walked.
        for (const char* programs : {"drive_c/Program Files (x86)", "drive_c/Program Files"})
        {
            AddSteamInstall(
                sources, Join(Join(prefix, programs), "Steam"),
                [&prefix](const std::string& path) { return WindowsPathInPrefix(prefix, path); }, roots,
                prefixes);
            roots.Add(Join(Join(prefix, programs), "GOG Galaxy/Games"), kRootDepth, PlaceKind::GamesFolder);
        }
        roots.Add(Join(prefix, "drive_c"), kPrefixDepth, PlaceKind::WinePrefix);
    }
    if (sources.Cancelled())
        return {};

    roots.Add(home.home, kHomeDepth, PlaceKind::Home);
    return roots.roots;
}

std::vector<KeyedString> YamlStringsOfKeys(std::string_view yaml, const std::string& section,
                                           const std::vector<std::string>& keys)
{
    // The parser recurses once per level: a text nesting deeper than a real file is refused unread.
    // Indented nesting is bounded by the file's size cap; flow nesting ([ and {) is counted here.
    std::size_t depth = 0;
    for (const char c : yaml)
    {
        if (c == '[' || c == '{')
        {
            if (++depth > kMaxYamlFlowDepth)
                return {};
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    std::vector<KeyedString> found;
    for (auto& [key, value] : YamlMapStrings(std::string(yaml), section, keys))
        found.push_back({std::move(key), std::move(value)});
    return found;
}

std::vector<KeyedString> LutrisGamePaths(std::string_view yaml)
{
    return YamlStringsOfKeys(yaml, "game", {"exe", "main_file", "working_dir", "prefix"});
}
