// Where Windows players keep these games: Steam's libraries (its folder from the registry), GOG
// Galaxy's games (the registry) and C:\GOG Games, Epic's manifests, Heroic's lists, the Program
// Files folders, each fixed drive's Games and GOG Games, and last the user's profile. Every path is
// made the ANSI code-page path the settings store (a short name where needed); one that has none is
// left out, as Browse refuses it.
#include "launch/search_places.h"

#include "launch/steam_libraries.h"
#include "platform/search_io.h"
#include "platform/windows/folders.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <unordered_set>

namespace
{
// As on Linux: a Steam game keeps its data up to four levels below steamapps\common; an install
// sits in "<maker>\<game>\..." below Program Files.
constexpr int kRootDepth = 5;
constexpr int kHomeDepth = 6;

// Caps on what is read, as on Linux (docs/design.md): a Steam list is a few kilobytes, a store's
// list or an Epic manifest about a kilobyte a game.
constexpr std::size_t kMaxVdfSize = 1u << 20;
constexpr std::size_t kMaxStoreListSize = 8u << 20;
constexpr std::size_t kMaxSettingsSize = 1u << 20;
constexpr std::size_t kMaxManifestSize = 256u << 10;
constexpr std::size_t kMaxGamesPerSource = 2000;

std::string Join(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '\\' ? folder + name : folder + '\\' + name;
}

// "C:\x" or "\\server\share\x", with '/' read as '\'; "" for anything else.
std::wstring AbsoluteWindowsPath(std::wstring path)
{
    std::replace(path.begin(), path.end(), L'/', L'\\');
    const bool drive = path.size() >= 3 && std::iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\';
    const bool share = path.size() > 2 && path[0] == L'\\' && path[1] == L'\\';
    if (!drive && !share)
        return {};
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}

// The settings' form of a path from the system (wide) or from a store's file (UTF-8).
std::string StoredForm(const std::wstring& path)
{
    const std::wstring absolute = AbsoluteWindowsPath(path);
    std::string ansi;
    std::string reason;
    return !absolute.empty() && AnsiPathOf(absolute, ansi, reason) ? ansi : std::string();
}

std::string StoredFormOfUtf8(const std::string& path)
{
    const int length = static_cast<int>(path.size());
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, wide.data(), size);
    return StoredForm(wide);
}

std::wstring EnvironmentValue(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

std::string EnvironmentFolder(const wchar_t* name)
{
    return StoredForm(EnvironmentValue(name));
}

class RootList
{
public:
    void Add(const std::string& path, int depth, PlaceKind kind)
    {
        if (path.empty())
            return;
        // Windows names are the same in any case.
        std::string key = path;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (keys_.insert(key).second)
            roots.push_back({path, depth, kind});
    }
    std::vector<SearchRoot> roots;

private:
    std::unordered_set<std::string> keys_;
};

// REG_EXPAND_SZ values come expanded, as REG_SZ.
std::wstring RegistryString(HKEY root, const std::wstring& key, const wchar_t* value)
{
    wchar_t data[MAX_PATH * 4];
    DWORD size = sizeof(data) - sizeof(wchar_t);
    if (RegGetValueW(root, key.c_str(), value, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return {};
    return std::wstring(data);
}

// The names of the subkeys of `key`, the first kMaxGamesPerSource of them.
std::vector<std::wstring> RegistrySubkeys(HKEY root, const wchar_t* key)
{
    std::vector<std::wstring> names;
    HKEY opened;
    if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD i = 0; names.size() < kMaxGamesPerSource; ++i)
    {
        DWORD length = 256;
        if (RegEnumKeyExW(opened, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(opened);
    return names;
}

struct Sources
{
    const std::atomic<bool>& cancel;
    bool Cancelled() const { return cancel.load(std::memory_order_relaxed); }
};

// The regular files of `folder` whose names end in `suffix` (any case), sorted, at most
// kMaxGamesPerSource.
std::vector<std::string> FilesEndingIn(const Sources& sources, const std::string& folder,
                                       const std::string& suffix)
{
    std::vector<std::string> files;
    FolderListing listing;
    const MountTable noMounts;
    if (ReadFolder(folder, 0, false, noMounts, listing, sources.cancel) != FolderReadResult::Read)
        return files;
    for (const FolderEntry& entry : listing.entries)
        if (entry.kind == EntryKind::RegularFile && entry.name.size() > suffix.size() &&
            CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE,
                           entry.name.c_str() + entry.name.size() - suffix.size(), -1, suffix.c_str(),
                           -1) == CSTR_EQUAL)
            files.push_back(entry.name);
    std::sort(files.begin(), files.end());
    if (files.size() > kMaxGamesPerSource)
        files.resize(kMaxGamesPerSource);
    for (std::string& file : files)
        file = Join(folder, file);
    return files;
}

std::vector<KeyedString> JsonFileStrings(const Sources& sources, const std::string& path, std::size_t maxSize,
                                         const std::vector<std::string>& keys)
{
    std::string text;
    if (path.empty() || !ReadSmallFile(path, maxSize, text, sources.cancel))
        return {};
    std::vector<KeyedString> found = JsonStringsOfKeys(text, keys, sources.cancel);
    if (found.size() > kMaxGamesPerSource)
        found.resize(kMaxGamesPerSource);
    return found;
}

// The folder `path` is in ("" for a drive's root).
std::string Parent(const std::string& path)
{
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos || slash < 3)
        return {};
    return path.substr(0, slash);
}

void AddSteam(const Sources& sources, RootList& roots, const std::string& programFilesX86)
{
    std::vector<std::string> installs = {
        StoredForm(RegistryString(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath")),
        programFilesX86.empty() ? std::string() : Join(programFilesX86, "Steam"),
    };
    for (const std::string& install : installs)
    {
        if (install.empty() || sources.Cancelled())
            continue;
        std::vector<std::string> libraries = {install};
        std::string text;
        if (ReadSmallFile(Join(install, "steamapps\\libraryfolders.vdf"), kMaxVdfSize, text, sources.cancel))
            for (const std::string& library : ParseSteamLibraryFolders(text, sources.cancel))
                libraries.push_back(StoredFormOfUtf8(library));
        // Libraries that older clients kept in config.vdf, and that libraryfolders.vdf may have lost.
        if (ReadSmallFile(Join(install, "config\\config.vdf"), kMaxVdfSize, text, sources.cancel))
            for (const std::string& library : ParseSteamConfigLibraries(text, sources.cancel))
                libraries.push_back(StoredFormOfUtf8(library));
        for (const std::string& library : libraries)
            if (!library.empty())
                roots.Add(Join(library, "steamapps\\common"), kRootDepth, PlaceKind::SteamLibrary);
    }
}

// GOG Galaxy writes each game's folder to the 32-bit view of the registry.
void AddGog(RootList& roots)
{
    const std::wstring games = L"SOFTWARE\\WOW6432Node\\GOG.com\\Games";
    for (const std::wstring& id : RegistrySubkeys(HKEY_LOCAL_MACHINE, games.c_str()))
        roots.Add(StoredForm(RegistryString(HKEY_LOCAL_MACHINE, games + L"\\" + id, L"path")), kRootDepth,
                  PlaceKind::GamesFolder);
    roots.Add(StoredForm(L"C:\\GOG Games"), kRootDepth, PlaceKind::GamesFolder);
}

void AddEpic(const Sources& sources, RootList& roots, const std::string& programData)
{
    if (programData.empty())
        return;
    for (const std::string& manifest :
         FilesEndingIn(sources, Join(programData, "Epic\\EpicLauncher\\Data\\Manifests"), ".item"))
    {
        if (sources.Cancelled())
            return;
        for (const KeyedString& path :
             JsonFileStrings(sources, manifest, kMaxManifestSize, {"InstallLocation"}))
            roots.Add(StoredFormOfUtf8(path.value), kRootDepth, PlaceKind::GamesFolder);
    }
}

// Heroic for Windows keeps the same files as on Linux, with Windows paths in them.
void AddHeroic(const Sources& sources, RootList& roots, const SearchHome& home,
               std::vector<std::string>& gameFolders)
{
    if (!home.home.empty())
        for (const KeyedString& path :
             JsonFileStrings(sources, Join(home.home, ".config\\legendary\\installed.json"),
                             kMaxStoreListSize, {"install_path"}))
            roots.Add(StoredFormOfUtf8(path.value), kRootDepth, PlaceKind::Heroic);
    if (home.configHome.empty())
        return;
    const std::string config = Join(home.configHome, "heroic");
    const struct
    {
        const char* file;
        std::vector<std::string> keys;
    } lists[] = {
        {"gog_store\\installed.json", {"install_path"}},
        {"legendaryConfig\\legendary\\installed.json", {"install_path"}},
        {"sideload_apps\\library.json", {"install_path", "folder_name", "executable"}},
        {"nile_config\\nile\\installed.json", {"path"}},
    };
    for (const auto& list : lists)
        for (const KeyedString& path :
             JsonFileStrings(sources, Join(config, list.file), kMaxStoreListSize, list.keys))
        {
            const std::string stored = StoredFormOfUtf8(path.value);
            if (path.key != "executable")
                roots.Add(stored, kRootDepth, PlaceKind::Heroic);
            else
            {
                // A sideloaded game's folder is its executable's; a DOS game's is in DOSBOX\.
                roots.Add(Parent(stored), kRootDepth, PlaceKind::Heroic);
                roots.Add(Parent(Parent(stored)), kRootDepth, PlaceKind::Heroic);
            }
        }
    for (const KeyedString& path :
         JsonFileStrings(sources, Join(config, "config.json"), kMaxSettingsSize, {"defaultInstallPath"}))
        gameFolders.push_back(StoredFormOfUtf8(path.value));
}

// The root folders of the fixed drives ("C:\"), in letter order.
std::vector<std::wstring> FixedDrives()
{
    std::vector<std::wstring> drives;
    const DWORD letters = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if ((letters & (1u << i)) != 0)
        {
            const std::wstring root = {static_cast<wchar_t>(L'A' + i), L':', L'\\'};
            if (GetDriveTypeW(root.c_str()) == DRIVE_FIXED)
                drives.push_back(root);
        }
    return drives;
}
} // namespace

// On Windows: the profile, Roaming and Local application data.
SearchHome SearchHomeFromEnvironment()
{
    SearchHome home;
    home.home = EnvironmentFolder(L"USERPROFILE");
    home.configHome = EnvironmentFolder(L"APPDATA");
    home.dataHome = EnvironmentFolder(L"LOCALAPPDATA");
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
    const Sources sources{cancel};
    const std::string programFiles = EnvironmentFolder(L"ProgramFiles");
    const std::string programFilesX86 = EnvironmentFolder(L"ProgramFiles(x86)");
    std::vector<std::string> gameFolders;

    AddSteam(sources, roots, programFilesX86);
    AddGog(roots);
    AddEpic(sources, roots, EnvironmentFolder(L"ProgramData"));
    AddHeroic(sources, roots, home, gameFolders);
    if (sources.Cancelled())
        return {};

    for (const std::string& folder : gameFolders)
        roots.Add(folder, kRootDepth, PlaceKind::GamesFolder);
    roots.Add(programFilesX86, kRootDepth, PlaceKind::GamesFolder);
    roots.Add(programFiles, kRootDepth, PlaceKind::GamesFolder);
    for (const std::wstring& drive : FixedDrives())
        for (const wchar_t* name : {L"Games", L"GOG Games"})
            roots.Add(StoredForm(drive + name), kRootDepth, PlaceKind::GamesFolder);
    roots.Add(home.home, kHomeDepth, PlaceKind::Home);
    return roots.roots;
}
