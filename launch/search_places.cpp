// The places players keep these games in, found from the launchers' own files.
#include "launch/search_places.h"

#include "launch/steam_libraries.h"
#include "platform/lutris_db.h"
#include "platform/search_io.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace
{
// Depths from each kind of root to a data folder with room to spare: a Steam game keeps its data up
// to four levels below steamapps/common ("<game>/DF/DAGGER/ARENA2"); a Windows install sits below
// drive_c in "Program Files (x86)/<maker>/<game>/...".
constexpr int kRootDepth = 5;
constexpr int kPrefixDepth = 6;
constexpr int kHomeDepth = 6;

constexpr std::size_t kMaxVdfSize = 1u << 20;
constexpr std::size_t kMaxJsonSize = 16u << 20;
constexpr std::size_t kMaxYamlSize = 1u << 20;

std::string Join(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() != '/' ? folder + '/' + name : folder + name;
}

std::string TrimTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Paths in these files are absolute; Heroic writes "~/" in a few hand-edited ones.
std::string Absolute(const std::string& path, const std::string& home)
{
    if (path.rfind("~/", 0) == 0)
        return Join(home, path.substr(2));
    return !path.empty() && path[0] == '/' ? path : std::string();
}

std::string EnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

class RootList
{
public:
    void Add(const std::string& path, int depth, PlaceKind kind)
    {
        if (path.empty())
            return;
        const std::string clean = TrimTrailingSeparators(path);
        for (const SearchRoot& root : roots)
            if (root.path == clean)
                return;
        roots.push_back({clean, depth, kind});
    }
    std::vector<SearchRoot> roots;
};

// The entries of `folder` that `keep` accepts, as sorted full paths; none when it cannot be read.
template <class Keep>
std::vector<std::string> ListFolder(const std::string& folder, Keep keep)
{
    std::vector<std::string> names;
    FolderListing listing;
    static const MountTable noMounts;
    if (ReadFolder(folder, 0, false, noMounts, listing) != FolderReadResult::Read)
        return names;
    for (const FolderEntry& entry : listing.entries)
        if (keep(entry))
            names.push_back(Join(folder, entry.name));
    std::sort(names.begin(), names.end());
    return names;
}

// The subfolders of `folder` (for folders that hold one Wine prefix each).
std::vector<std::string> Subfolders(const std::string& folder)
{
    return ListFolder(folder, [](const FolderEntry& entry) { return entry.kind == EntryKind::Folder; });
}

std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& suffix)
{
    return ListFolder(folder,
                      [&suffix](const FolderEntry& entry)
                      {
                          return entry.kind == EntryKind::RegularFile && entry.name.size() > suffix.size() &&
                                 entry.name.compare(entry.name.size() - suffix.size(), suffix.size(),
                                                    suffix) == 0;
                      });
}

std::vector<std::string> JsonFileStrings(const std::string& path, const std::vector<std::string>& keys)
{
    std::string text;
    if (!ReadSmallFile(path, kMaxJsonSize, text))
        return {};
    return JsonStringsOfKeys(text, keys);
}

void AddSteam(const SearchHome& home, RootList& roots)
{
    const std::vector<std::string> installs = {
        Join(home.dataHome, "Steam"),
        Join(home.home, ".local/share/Steam"),
        // Usually links to the one above: searched after it, so finds show the real path.
        Join(home.home, ".steam/steam"),
        Join(home.home, ".steam/root"),
        Join(home.home, ".var/app/com.valvesoftware.Steam/.local/share/Steam"),
        Join(home.home, ".var/app/com.valvesoftware.Steam/data/Steam"),
        Join(home.home, "snap/steam/common/.local/share/Steam"),
    };
    for (const std::string& install : installs)
    {
        std::vector<std::string> libraries = {install};
        for (const char* list : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"})
        {
            std::string text;
            if (ReadSmallFile(Join(install, list), kMaxVdfSize, text))
                for (const std::string& library : ParseSteamLibraryFolders(text))
                    libraries.push_back(library);
        }
        for (const std::string& library : libraries)
            roots.Add(Join(Absolute(library, home.home), "steamapps/common"), kRootDepth,
                      PlaceKind::SteamLibrary);
    }
}

void AddHeroic(const SearchHome& home, RootList& roots, std::vector<std::string>& prefixes,
               std::vector<std::string>& prefixFolders, std::vector<std::string>& gameFolders)
{
    const std::vector<std::string> configs = {
        Join(home.configHome, "heroic"),
        Join(home.home, ".var/app/com.heroicgameslauncher.hgl/config/heroic"),
    };
    for (const std::string& config : configs)
    {
        const struct
        {
            const char* file;
            std::vector<std::string> keys;
        } lists[] = {
            {"gog_store/installed.json", {"install_path"}},
            {"legendaryConfig/legendary/installed.json", {"install_path"}},
            {"sideload_apps/library.json", {"install_path", "folder_name"}},
            {"nile_config/nile/installed.json", {"path"}},
        };
        for (const auto& list : lists)
            for (const std::string& path : JsonFileStrings(Join(config, list.file), list.keys))
                roots.Add(Absolute(path, home.home), kRootDepth, PlaceKind::Heroic);
        for (const std::string& path : JsonFileStrings(Join(config, "config.json"), {"defaultInstallPath"}))
            gameFolders.push_back(Absolute(path, home.home));
        for (const std::string& path : JsonFileStrings(Join(config, "config.json"), {"defaultWinePrefix"}))
            prefixFolders.push_back(Absolute(path, home.home));
        for (const std::string& file : FilesEndingIn(Join(config, "GamesConfig"), ".json"))
            for (const std::string& path : JsonFileStrings(file, {"winePrefix"}))
                prefixes.push_back(Absolute(path, home.home));
    }
}

void AddLutris(const SearchHome& home, RootList& roots, std::vector<std::string>& prefixes)
{
    const std::vector<std::string> dataFolders = {
        Join(home.dataHome, "lutris"),
        Join(home.home, ".var/app/net.lutris.Lutris/data/lutris"),
    };
    for (const std::string& data : dataFolders)
    {
        std::vector<std::string> folders;
        // A broken or half-read database still gives the rows read before the fault.
        (void)ReadLutrisGameFolders(Join(data, "pga.db"), folders);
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
        for (const std::string& file : FilesEndingIn(folder, ".yml"))
        {
            std::string text;
            if (ReadSmallFile(file, kMaxYamlSize, text))
                for (const std::string& prefix : LutrisPrefixes(text))
                    prefixes.push_back(Absolute(prefix, home.home));
        }
}
} // namespace

SearchHome SearchHomeFromEnvironment()
{
    SearchHome home;
    home.home = TrimTrailingSeparators(EnvironmentFolder("HOME"));
    home.configHome = EnvironmentFolder("XDG_CONFIG_HOME");
    if (home.configHome.empty() && !home.home.empty())
        home.configHome = Join(home.home, ".config");
    home.dataHome = EnvironmentFolder("XDG_DATA_HOME");
    if (home.dataHome.empty() && !home.home.empty())
        home.dataHome = Join(home.home, ".local/share");
    return home;
}

std::vector<SearchRoot> FindSearchRoots(const SearchHome& home)
{
    RootList roots;
    if (home.home.empty())
        return roots.roots;
    std::vector<std::string> prefixes;      // one Wine prefix each
    std::vector<std::string> prefixFolders; // folders of Wine prefixes
    std::vector<std::string> gameFolders;

    AddSteam(home, roots);
    AddHeroic(home, roots, prefixes, prefixFolders, gameFolders);
    AddLutris(home, roots, prefixes);

    roots.Add(Join(home.home, "Games"), kRootDepth, PlaceKind::GamesFolder);
    roots.Add(Join(home.home, "GOG Games"), kRootDepth, PlaceKind::GamesFolder);
    for (const std::string& folder : gameFolders)
        roots.Add(folder, kRootDepth, PlaceKind::GamesFolder);

    prefixes.insert(prefixes.begin(), Join(home.home, ".wine"));
    prefixFolders.push_back(Join(home.home, "Games/Heroic/Prefixes/default"));
    prefixFolders.push_back(Join(home.dataHome, "bottles/bottles"));
    prefixFolders.push_back(Join(home.home, ".var/app/com.usebottles.bottles/data/bottles/bottles"));
    prefixFolders.push_back(Join(home.dataHome, "wineprefixes"));
    prefixFolders.push_back(Join(home.home, ".PlayOnLinux/wineprefix"));
    for (const std::string& folder : prefixFolders)
        if (!folder.empty())
            for (const std::string& prefix : Subfolders(folder))
                prefixes.push_back(prefix);
    for (const std::string& prefix : prefixes)
        if (!prefix.empty())
            roots.Add(Join(prefix, "drive_c"), kPrefixDepth, PlaceKind::WinePrefix);

    roots.Add(home.home, kHomeDepth, PlaceKind::Home);
    return roots.roots;
}

std::vector<std::string> JsonStringsOfKeys(std::string_view json, const std::vector<std::string>& keys)
{
    std::vector<std::string> found;
    // No exceptions: a text that is not JSON gives a discarded value.
    const nlohmann::json document = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded())
        return found;
    // Walked with a stack of its own: a deeply nested file must not exhaust ours.
    std::vector<const nlohmann::json*> pending = {&document};
    while (!pending.empty())
    {
        const nlohmann::json* value = pending.back();
        pending.pop_back();
        if (value->is_object())
        {
            for (auto it = value->begin(); it != value->end(); ++it)
            {
                if (it.value().is_string() && std::find(keys.begin(), keys.end(), it.key()) != keys.end())
                    found.push_back(it.value().get_ref<const std::string&>());
                else if (it.value().is_structured())
                    pending.push_back(&it.value());
            }
        }
        else if (value->is_array())
        {
            // Reversed onto the stack, so the items are taken in the file's order.
            for (auto it = value->rbegin(); it != value->rend(); ++it)
                if (it->is_structured())
                    pending.push_back(&*it);
        }
    }
    return found;
}

std::vector<std::string> LutrisPrefixes(std::string_view yaml)
{
    std::vector<std::string> prefixes;
    std::size_t start = 0;
    while (start < yaml.size())
    {
        std::size_t end = yaml.find('\n', start);
        if (end == std::string_view::npos)
            end = yaml.size();
        std::string_view line = yaml.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line.compare(first, 7, "prefix:") != 0)
            continue;
        std::string_view value = line.substr(first + 7);
        const std::size_t valueStart = value.find_first_not_of(" \t");
        if (valueStart == std::string_view::npos)
            continue;
        value = value.substr(valueStart);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.remove_suffix(1);
        if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (!value.empty())
            prefixes.emplace_back(value);
    }
    return prefixes;
}
