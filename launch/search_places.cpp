// The places players keep these games in, found from the launchers' own files.
#include "launch/search_places.h"

#include "launch/steam_libraries.h"
#include "platform/lutris_db.h"
#include "platform/search_io.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace
{
// Depths from each kind of root to a data folder with room to spare: a Steam game keeps its data up
// to four levels below steamapps/common ("<game>/DF/DAGGER/ARENA2"); a Windows install sits below
// drive_c in "Program Files (x86)/<maker>/<game>/...".
constexpr int kRootDepth = 5;
constexpr int kPrefixDepth = 6;
constexpr int kHomeDepth = 6;

// What is read from each source, each far above what a real user's files hold (docs/design.md):
// Steam's library list is a few kilobytes; a store's list of installed games about a kilobyte a game;
// Heroic's settings and a game's settings a few kilobytes; a Lutris game file under two.
constexpr std::size_t kMaxVdfSize = 1u << 20;
constexpr std::size_t kMaxStoreListSize = 8u << 20;
constexpr std::size_t kMaxSettingsSize = 1u << 20;
constexpr std::size_t kMaxGameSettingsSize = 256u << 10;
constexpr std::size_t kMaxYamlSize = 64u << 10;
// Installed games a store's list, a folder of game settings or of prefixes is read for.
constexpr std::size_t kMaxGamesPerSource = 2000;
// Heroic's files nest five levels or so.
constexpr std::size_t kMaxJsonDepth = 32;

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
        std::string clean = TrimTrailingSeparators(path);
        if (paths_.insert(clean).second)
            roots.push_back({std::move(clean), depth, kind});
    }
    std::vector<SearchRoot> roots;

private:
    std::unordered_set<std::string> paths_;
};

// What every reader of the launchers' files needs: the home, and the search's stop.
struct Sources
{
    const SearchHome& home;
    const std::atomic<bool>& cancel;
    bool Cancelled() const { return cancel.load(std::memory_order_relaxed); }
};

// The entries of `folder` that `keep` accepts, as sorted full paths (the first `most` in name
// order); none when it cannot be read.
template <class Keep>
std::vector<std::string> ListFolder(const Sources& sources, const std::string& folder, Keep keep,
                                    std::size_t most = kMaxGamesPerSource)
{
    std::vector<std::string> names;
    FolderListing listing;
    const MountTable noMounts;
    if (ReadFolder(folder, 0, false, noMounts, listing, sources.cancel) != FolderReadResult::Read)
        return names;
    for (const FolderEntry& entry : listing.entries)
        if (keep(entry))
            names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    if (names.size() > most)
        names.resize(most);
    for (std::string& name : names)
        name = Join(folder, name);
    return names;
}

// The subfolders of `folder` (for folders that hold one Wine prefix each).
std::vector<std::string> Subfolders(const Sources& sources, const std::string& folder)
{
    return ListFolder(sources, folder,
                      [](const FolderEntry& entry) { return entry.kind == EntryKind::Folder; });
}

std::vector<std::string> FilesEndingIn(const Sources& sources, const std::string& folder,
                                       const std::string& suffix)
{
    return ListFolder(sources, folder,
                      [&suffix](const FolderEntry& entry)
                      {
                          return entry.kind == EntryKind::RegularFile && entry.name.size() > suffix.size() &&
                                 entry.name.compare(entry.name.size() - suffix.size(), suffix.size(),
                                                    suffix) == 0;
                      });
}

// The values of `keys` in the JSON file at `path` (at most kMaxGamesPerSource of them).
std::vector<KeyedString> JsonFileStrings(const Sources& sources, const std::string& path, std::size_t maxSize,
                                         const std::vector<std::string>& keys)
{
    std::string text;
    if (!ReadSmallFile(path, maxSize, text, sources.cancel))
        return {};
    std::vector<KeyedString> found = JsonStringsOfKeys(text, keys, sources.cancel);
    if (found.size() > kMaxGamesPerSource)
        found.resize(kMaxGamesPerSource);
    return found;
}

void AddSteam(const Sources& sources, RootList& roots)
{
    const SearchHome& home = sources.home;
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
            if (ReadSmallFile(Join(install, list), kMaxVdfSize, text, sources.cancel))
                for (const std::string& library : ParseSteamLibraryFolders(text, sources.cancel))
                    libraries.push_back(library);
        }
        for (const std::string& library : libraries)
            roots.Add(Join(Absolute(library, home.home), "steamapps/common"), kRootDepth,
                      PlaceKind::SteamLibrary);
    }
}

void AddHeroic(const Sources& sources, RootList& roots, std::vector<std::string>& prefixes,
               std::vector<std::string>& prefixFolders, std::vector<std::string>& gameFolders)
{
    const SearchHome& home = sources.home;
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
            for (const KeyedString& path :
                 JsonFileStrings(sources, Join(config, list.file), kMaxStoreListSize, list.keys))
                roots.Add(Absolute(path.value, home.home), kRootDepth, PlaceKind::Heroic);
        for (const KeyedString& path : JsonFileStrings(sources, Join(config, "config.json"), kMaxSettingsSize,
                                                       {"defaultInstallPath", "defaultWinePrefix"}))
            (path.key == "defaultInstallPath" ? gameFolders : prefixFolders)
                .push_back(Absolute(path.value, home.home));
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
            if (ReadSmallFile(file, kMaxYamlSize, text, sources.cancel))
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
    const std::atomic<bool> never{false};
    return FindSearchRoots(home, never);
}

std::vector<SearchRoot> FindSearchRoots(const SearchHome& home, const std::atomic<bool>& cancel)
{
    RootList roots;
    if (home.home.empty())
        return roots.roots;
    const Sources sources{home, cancel};
    std::vector<std::string> prefixes;      // one Wine prefix each
    std::vector<std::string> prefixFolders; // folders of Wine prefixes
    std::vector<std::string> gameFolders;

    AddSteam(sources, roots);
    AddHeroic(sources, roots, prefixes, prefixFolders, gameFolders);
    AddLutris(sources, roots, prefixes);
    if (sources.Cancelled())
        return {};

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
            for (const std::string& prefix : Subfolders(sources, folder))
                prefixes.push_back(prefix);
    if (sources.Cancelled())
        return {};
    for (const std::string& prefix : prefixes)
        if (!prefix.empty())
            roots.Add(Join(prefix, "drive_c"), kPrefixDepth, PlaceKind::WinePrefix);

    roots.Add(home.home, kHomeDepth, PlaceKind::Home);
    return roots.roots;
}

namespace
{
// Takes the string values of the keys it is given as the parser meets them: no document is built,
// so memory is the text's own; the parse stops at a nesting deeper than kMaxJsonDepth or on `cancel`.
class KeyedStrings : public nlohmann::json_sax<nlohmann::json>
{
public:
    KeyedStrings(const std::vector<std::string>& keys, const std::atomic<bool>& cancel)
        : keys_(keys), cancel_(cancel)
    {
    }
    std::vector<KeyedString> found;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool string(string_t& value) override
    {
        if (wanted_)
            found.push_back({std::move(key_), std::move(value)});
        return Value();
    }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override
    {
        wanted_ = std::find(keys_.begin(), keys_.end(), name) != keys_.end();
        if (wanted_)
            key_ = name;
        return !cancel_.load(std::memory_order_relaxed);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    bool Value()
    {
        wanted_ = false;
        return !cancel_.load(std::memory_order_relaxed);
    }
    bool Open()
    {
        wanted_ = false;
        return ++depth_ <= kMaxJsonDepth && !cancel_.load(std::memory_order_relaxed);
    }
    bool Close()
    {
        --depth_;
        return Value();
    }

    const std::vector<std::string>& keys_;
    const std::atomic<bool>& cancel_;
    bool wanted_ = false; // the last key was one of keys_ and its value has not come yet
    std::string key_;
    std::size_t depth_ = 0;
};
} // namespace

std::vector<KeyedString> JsonStringsOfKeys(std::string_view json, const std::vector<std::string>& keys,
                                           const std::atomic<bool>& cancel)
{
    KeyedStrings reader(keys, cancel);
    // A text that is not whole JSON, nests too deep or was cancelled gives nothing.
    if (!nlohmann::json::sax_parse(json.begin(), json.end(), &reader))
        return {};
    return std::move(reader.found);
}

std::vector<std::string> JsonStringsOfKeys(std::string_view json, const std::vector<std::string>& keys)
{
    const std::atomic<bool> never{false};
    std::vector<std::string> values;
    for (KeyedString& found : JsonStringsOfKeys(json, keys, never))
        values.push_back(std::move(found.value));
    return values;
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
