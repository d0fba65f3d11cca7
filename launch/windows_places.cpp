// Where Windows players keep these games: Steam's libraries (its folder from the registry), GOG
// Galaxy's games (the registry) and C:\GOG Games, Epic's manifests, Heroic's lists, the Program
// Files folders, each fixed drive's Games and GOG Games, and last the user's profile. Every path is
// in the settings' form (platform/search_system.h); one the settings cannot hold is left out, as
// Browse refuses it.
#include "launch/search_places.h"

#include "launch/place_sources.h"
#include "launch/steam_libraries.h"
#include "platform/search_io.h"
#include "platform/search_system.h"

using namespace places;

namespace
{
// An Epic manifest is about a kilobyte.
constexpr std::size_t kMaxManifestSize = 256u << 10;

void AddSteam(const Sources& sources, RootList& roots, const std::string& programFilesX86)
{
    std::vector<std::string> installs = {
        RegistryPath(RegistryRoot::CurrentUser, "Software\\Valve\\Steam", "SteamPath"),
        programFilesX86.empty() ? std::string() : Join(programFilesX86, "Steam"),
    };
    for (const std::string& install : installs)
    {
        if (install.empty() || sources.Cancelled())
            continue;
        std::vector<std::string> libraries = {install};
        std::string text;
        if (ReadSmallFile(Join(install, "steamapps/libraryfolders.vdf"), kMaxVdfSize, text, sources.cancel))
            for (const std::string& library : ParseSteamLibraryFolders(text, sources.cancel))
                libraries.push_back(SettingsPathOfUtf8(library));
        // Libraries that older clients kept in config.vdf, and that libraryfolders.vdf may have lost.
        if (ReadSmallFile(Join(install, "config/config.vdf"), kMaxVdfSize, text, sources.cancel))
            for (const std::string& library : ParseSteamConfigLibraries(text, sources.cancel))
                libraries.push_back(SettingsPathOfUtf8(library));
        for (const std::string& library : libraries)
            if (!library.empty())
                roots.Add(Join(library, "steamapps/common"), kRootDepth, PlaceKind::SteamLibrary);
    }
}

// GOG Galaxy writes each game's folder to the 32-bit view of the registry.
void AddGog(RootList& roots)
{
    const std::string games = "SOFTWARE\\WOW6432Node\\GOG.com\\Games";
    for (const std::string& id : RegistrySubkeys(RegistryRoot::LocalMachine, games, kMaxGamesPerSource))
        roots.Add(RegistryPath(RegistryRoot::LocalMachine, games + "\\" + id, "path"), kRootDepth,
                  PlaceKind::GamesFolder);
    roots.Add(SettingsPathOfUtf8("C:\\GOG Games"), kRootDepth, PlaceKind::GamesFolder);
}

void AddEpic(const Sources& sources, RootList& roots, const std::string& programData)
{
    if (programData.empty())
        return;
    for (const std::string& manifest :
         FilesEndingIn(sources, Join(programData, "Epic/EpicLauncher/Data/Manifests"), ".item"))
    {
        if (sources.Cancelled())
            return;
        for (const KeyedString& path :
             JsonFileStrings(sources, manifest, kMaxManifestSize, {"InstallLocation"}))
            roots.Add(SettingsPathOfUtf8(path.value), kRootDepth, PlaceKind::GamesFolder);
    }
}

// Heroic for Windows keeps the same files as on Linux, with Windows paths in them.
void AddHeroic(const Sources& sources, RootList& roots, std::vector<std::string>& gameFolders)
{
    const SearchHome& home = sources.home;
    if (!home.home.empty())
        for (const KeyedString& path :
             JsonFileStrings(sources, Join(home.home, ".config/legendary/installed.json"), kMaxStoreListSize,
                             {"install_path"}))
            roots.Add(SettingsPathOfUtf8(path.value), kRootDepth, PlaceKind::Heroic);
    if (home.configHome.empty())
        return;
    const std::string config = Join(home.configHome, "heroic");
    AddHeroicGames(sources, config, SettingsPathOfUtf8, roots);
    for (const KeyedString& path :
         JsonFileStrings(sources, Join(config, "config.json"), kMaxSettingsSize, {"defaultInstallPath"}))
        gameFolders.push_back(SettingsPathOfUtf8(path.value));
}
} // namespace

std::vector<SearchRoot> FindSearchRoots(const SearchHome& home, const std::atomic<bool>& cancel)
{
    RootList roots;
    const Sources sources{home, cancel};
    const std::string programFiles = SystemFolderPath(SystemFolder::ProgramFiles);
    const std::string programFilesX86 = SystemFolderPath(SystemFolder::ProgramFilesX86);
    std::vector<std::string> gameFolders;

    AddSteam(sources, roots, programFilesX86);
    AddGog(roots);
    AddEpic(sources, roots, SystemFolderPath(SystemFolder::ProgramData));
    AddHeroic(sources, roots, gameFolders);
    if (sources.Cancelled())
        return {};

    for (const std::string& folder : gameFolders)
        roots.Add(folder, kRootDepth, PlaceKind::GamesFolder);
    roots.Add(programFilesX86, kRootDepth, PlaceKind::GamesFolder);
    roots.Add(programFiles, kRootDepth, PlaceKind::GamesFolder);
    for (const std::string& drive : FixedDrives())
        for (const char* name : {"Games", "GOG Games"})
            roots.Add(Join(drive, name), kRootDepth, PlaceKind::GamesFolder);
    roots.Add(home.home, kHomeDepth, PlaceKind::Home);
    return roots.roots;
}
