// "Find..." on Windows: the stores' registry entries and files, written as the stores write them
// (the registry through reg.exe), lead the search to the game data, and each find is the path the
// settings store: in the ANSI code page, by its short name where the code page cannot hold it.
#include "launch/data_search.h"
#include "launch/place_sources.h"

#include "windows/windows_temp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using windows_test::TempFolder;
using windows_test::WriteFile;

namespace
{
void WriteBrannoxData(const std::string& folder)
{
    for (const char* name : {"MAPS.BSA", "BLOCKS.BSA", "ARCH3D.BSA", "MIDI.BSA", "DAGGER.SND"})
        WriteFile(folder + "\\" + name);
}

// Runs reg.exe as `wine reg` would, and says whether it succeeded.
bool Reg(const std::wstring& arguments)
{
    std::wstring command = L"reg.exe " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return status == 0;
}

std::string JsonQuoted(const std::string& text)
{
    std::string quoted;
    for (const char c : text)
        quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return quoted;
}

std::string WithSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string ShortPathOf(const std::wstring& path)
{
    wchar_t shortName[MAX_PATH];
    const DWORD length = GetShortPathNameW(path.c_str(), shortName, MAX_PATH);
    std::string ansi;
    for (DWORD i = 0; i < length; ++i)
        ansi += static_cast<char>(shortName[i]); // short names are ASCII
    return ansi;
}

class Finds : public SearchListener
{
public:
    void OnRoot(const SearchRoot&) override {}
    void OnFind(const DataFind& find) override { folders.push_back(find.folder); }
    void OnProgress(std::uint64_t) override {}
    std::vector<std::string> folders;
};

const char* const kEnvironment[] = {"USERPROFILE", "APPDATA",      "LOCALAPPDATA",
                                    "ProgramData", "ProgramFiles", "ProgramFiles(x86)"};
const wchar_t kSteamKey[] = L"HKCU\\Software\\Valve\\Steam";
const wchar_t kGogKey[] = L"HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1435829353";

// The profile, the known folders and the stores' registry entries pointed into a temporary folder
// while it lives; C:\Games gets a folder of its own.
class FakeWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test writes and deletes these keys: never on a system where the stores keep theirs.
        for (const auto& [root, key] : {std::pair{HKEY_CURRENT_USER, L"Software\\Valve\\Steam"},
                                        std::pair{HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\GOG.com"}})
        {
            HKEY opened;
            if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) == ERROR_SUCCESS)
            {
                RegCloseKey(opened);
                GTEST_SKIP() << "this system has a registry key of Steam or GOG Galaxy";
            }
        }
        ownsKeys_ = true;
        for (const char* name : kEnvironment)
        {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        Set("USERPROFILE", profile);
        Set("APPDATA", profile + "\\AppData\\Roaming");
        Set("LOCALAPPDATA", profile + "\\AppData\\Local");
        Set("ProgramData", dir / "ProgramData");
        Set("ProgramFiles", dir / "Program Files");
        Set("ProgramFiles(x86)", dir / "Program Files (x86)");
        CreateDirectoryA("C:\\Games", nullptr);
        removeGames_ = CreateDirectoryA(drivesGames.c_str(), nullptr) != 0;
    }
    void TearDown() override
    {
        if (!ownsKeys_)
            return;
        for (const auto& [name, value] : saved_)
            SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
        Reg(std::wstring(L"delete ") + kSteamKey + L" /f");
        Reg(L"delete HKLM\\SOFTWARE\\WOW6432Node\\GOG.com /f");
        if (removeGames_)
        {
            std::error_code ignored;
            std::filesystem::remove_all(drivesGames, ignored);
        }
    }
    static void Set(const char* name, const std::string& value)
    {
        SetEnvironmentVariableA(name, value.c_str());
    }

    std::vector<std::string> FoldersFound()
    {
        const std::atomic<bool> cancel{false};
        Finds finds;
        const SearchSummary summary =
            SearchGameData(ENGINE_BRANNOX, FindSearchRoots(SearchHomeFromEnvironment()), {}, cancel, finds);
        EXPECT_EQ(summary.end, SearchEnd::Finished);
        return finds.folders;
    }

    TempFolder dir;
    const std::string profile = dir / "profile";
    const std::string drivesGames = "C:\\Games\\ostrel test " + std::to_string(GetCurrentProcessId());

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    bool removeGames_ = false;
    bool ownsKeys_ = false;
};
} // namespace

TEST_F(FakeWindows, FindsTheDataWhereEachStoreKeepsIt)
{
    // Steam: its folder from the registry (written with '/' as Steam does), and a second library.
    const std::string steam = dir / "Steam";
    const std::string library = dir / "SteamLibrary";
    ASSERT_TRUE(Reg(std::wstring(L"add ") + kSteamKey + L" /v SteamPath /t REG_SZ /d \"" +
                    TempFolder::Wide(WithSlashes(steam)) + L"\" /f"));
    WriteFile(steam + "\\steamapps\\libraryfolders.vdf",
              "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + JsonQuoted(steam) +
                  "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + JsonQuoted(library) + "\"\n\t}\n}\n");
    WriteBrannoxData(library + "\\steamapps\\common\\The Elder Scrolls Daggerfall\\DF\\DAGGER\\ARENA2");
    // GOG Galaxy: the game's folder in the 32-bit registry view.
    const std::string gog = dir / "GOG Galaxy\\Games\\Daggerfall";
    ASSERT_TRUE(Reg(std::wstring(L"add ") + kGogKey + L" /v path /t REG_SZ /d \"" + TempFolder::Wide(gog) +
                    L"\" /f"));
    WriteBrannoxData(gog + "\\DOS\\ARENA2");
    // Epic: a manifest with InstallLocation.
    const std::string epic = dir / "Epic Games\\DaggerfallUnity";
    WriteFile(dir / "ProgramData\\Epic\\EpicLauncher\\Data\\Manifests\\0123ABCD.item",
              "{\"FormatVersion\": 0, \"DisplayName\": \"Daggerfall\", \"InstallLocation\": \"" +
                  JsonQuoted(epic) + "\"}");
    WriteBrannoxData(epic + "\\ARENA2");
    // Heroic for Windows: its GOG list, paths written with '/'.
    const std::string heroic = dir / "Heroic Games\\Daggerfall";
    WriteFile(profile + "\\AppData\\Roaming\\heroic\\gog_store\\installed.json",
              "{\"installed\": [{\"install_path\": \"" + WithSlashes(heroic) + "\"}]}");
    WriteBrannoxData(heroic + "\\DAGGER\\ARENA2");
    // Program Files (x86), in a folder the code page cannot name: found by its short name.
    const std::wstring greek =
        TempFolder::Wide(dir / "Program Files (x86)\\") + L"\u0394\u03b1\u03b3\u03b3\u03b5\u03c1";
    ASSERT_TRUE(CreateDirectoryW(TempFolder::Wide(dir / "Program Files (x86)").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(greek.c_str(), nullptr));
    WriteBrannoxData(ShortPathOf(greek) + "\\ARENA2");
    // A fixed drive's Games folder, and the profile.
    WriteBrannoxData(drivesGames + "\\Daggerfall\\ARENA2");
    WriteBrannoxData(profile + "\\Documents\\Old Games\\DAGGER\\ARENA2");
    // Outside every place, or deeper below the profile than its six levels: never found.
    WriteBrannoxData(dir / "elsewhere\\ARENA2");
    WriteBrannoxData(profile + "\\1\\2\\3\\4\\5\\6\\ARENA2");

    const std::string shortGreek = ShortPathOf(greek);
    ASSERT_FALSE(shortGreek.empty());
    EXPECT_EQ(FoldersFound(),
              (std::vector<std::string>{
                  library + "\\steamapps\\common\\The Elder Scrolls Daggerfall\\DF\\DAGGER\\ARENA2",
                  gog + "\\DOS\\ARENA2",
                  epic + "\\ARENA2",
                  heroic + "\\DAGGER\\ARENA2",
                  dir / "Program Files (x86)\\" + shortGreek.substr(shortGreek.rfind('\\') + 1) + "\\ARENA2",
                  drivesGames + "\\Daggerfall\\ARENA2",
                  profile + "\\Documents\\Old Games\\DAGGER\\ARENA2",
              }));
}

// Broken and oversized store files add nothing, and the rest is still found; a cancel stops all.
TEST_F(FakeWindows, BrokenStoreFilesAreSkippedAndCancelStopsAll)
{
    const std::string steam = dir / "Steam";
    ASSERT_TRUE(Reg(std::wstring(L"add ") + kSteamKey + L" /v SteamPath /t REG_SZ /d \"" +
                    TempFolder::Wide(steam) + L"\" /f"));
    // A library list over the 1 MiB cap, naming a real library.
    const std::string library = dir / "SteamLibrary";
    WriteFile(steam + "\\steamapps\\libraryfolders.vdf",
              "\"libraryfolders\" { \"1\" \"" + JsonQuoted(library) + "\" }" + std::string(2u << 20, ' '));
    WriteBrannoxData(library + "\\steamapps\\common\\Daggerfall\\ARENA2");
    const std::string epic = dir / "Epic Games\\Daggerfall";
    WriteFile(dir / "ProgramData\\Epic\\EpicLauncher\\Data\\Manifests\\broken.item",
              "{\"InstallLocation\": \"" + JsonQuoted(epic) + "\"");
    WriteFile(dir / "ProgramData\\Epic\\EpicLauncher\\Data\\Manifests\\deep.item",
              std::string(100, '[') + "{\"InstallLocation\": \"" + JsonQuoted(epic) + "\"}" +
                  std::string(100, ']'));
    WriteBrannoxData(epic + "\\ARENA2");
    // A relative path in Heroic's list.
    WriteFile(profile + "\\AppData\\Roaming\\heroic\\gog_store\\installed.json",
              "{\"installed\": [{\"install_path\": \"Epic Games\\\\Daggerfall\"}]}");
    WriteBrannoxData(profile + "\\Daggerfall\\ARENA2");

    EXPECT_EQ(FoldersFound(), (std::vector<std::string>{profile + "\\Daggerfall\\ARENA2"}));

    // Once cancelled, nothing is read and nothing searched.
    const std::atomic<bool> cancelled{true};
    EXPECT_TRUE(FindSearchRoots(SearchHomeFromEnvironment(), cancelled).empty());
    Finds finds;
    EXPECT_EQ(SearchGameData(ENGINE_BRANNOX, {{profile, 6, PlaceKind::Home}}, {}, cancelled, finds).end,
              SearchEnd::Cancelled);
    EXPECT_TRUE(finds.folders.empty());
}

// The place finders' path helpers in Windows' form: '/' in a relative name becomes '\', a drive's
// root stays whole and is never a game's folder, and one folder written in two cases is one root.
TEST(WindowsPlaces, PathsInWindowsForm)
{
    EXPECT_EQ(places::Join("C:\\", "Games"), "C:\\Games");
    EXPECT_EQ(places::Join("C:\\Steam", "steamapps/common"), "C:\\Steam\\steamapps\\common");
    EXPECT_EQ(places::TrimTrailingSeparators("C:\\"), "C:\\");
    EXPECT_EQ(places::TrimTrailingSeparators("C:\\Games\\\\"), "C:\\Games");
    const struct
    {
        const char* path;
        const char* parent;
    } cases[] = {
        {"C:\\Games\\Doom\\DOOM.EXE", "C:\\Games\\Doom"},
        {"C:\\Games\\Doom\\", "C:\\Games"},
        {"C:\\DOOM.EXE", ""},
        {"C:\\", ""},
        {"\\\\server\\share\\Doom", "\\\\server\\share"},
        {"\\\\server", ""},
        {"DOOM.EXE", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(places::Parent(c.path), c.parent) << c.path;

    places::RootList roots;
    roots.Add("C:\\Games", 5, PlaceKind::GamesFolder);
    roots.Add("c:\\GAMES\\", 5, PlaceKind::Heroic);
    roots.Add("D:\\Games", 5, PlaceKind::GamesFolder);
    ASSERT_EQ(roots.roots.size(), 2u);
    EXPECT_EQ(roots.roots[0].path, "C:\\Games");
    EXPECT_EQ(roots.roots[1].path, "D:\\Games");
}
