// The data search over fake homes in temporary folders: each kind of place, broken inputs, the
// readers of Steam's, Heroic's and Lutris's files, and the data check it shares with Play.
#include "launch/data_files.h"
#include "launch/data_search.h"
#include "launch/place_sources.h"
#include "launch/search_places.h"
#include "launch/steam_libraries.h"
#include "platform/lutris_db.h"
#include "platform/search_io.h"

#include "support/byte_files.h"
#include "support/launcher_state.h"
#include "support/privileges.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

using namespace test_support;
namespace fs = std::filesystem;

namespace
{
// Writes the five Brannox data files in data, optionally with lower-case names. It also writes a
// Fall.exe in the parent folder carrying the given four-byte marker at kFallMarkerOffset. "Ruby"
// is the marker these tests treat as FallVersion::Correct, any other text gives Wrong, and
// std::nullopt writes no Fall.exe, giving Missing.
void WriteBrannoxData(const std::string& data, bool lowerCase = false,
                      std::optional<std::string> marker = std::string("Ruby"))
{
    // The name is taken by value so that lower-casing changes a copy, not the literal.
    for (std::string name : {"MAPS.BSA", "BLOCKS.BSA", "ARCH3D.BSA", "MIDI.BSA", "DAGGER.SND"})
    {
        if (lowerCase)
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::tolower(c); });
        WriteFile(data + "/" + name);
    }
    // Fall.exe is written just long enough to hold the marker, and its name follows the lower-case
    // choice too.
    if (marker)
        WriteFallExe(fs::path(data).parent_path().string() + (lowerCase ? "/fall.exe" : "/Fall.exe"),
                     kFallMarkerOffset + 4, *marker);
}

// Writes the four GOB files and LFD/BRIEF1.LFD, the five files MissingDataFiles checks for
// ENGINE_CORVANE, so the folder counts as complete.
void WriteCorvaneData(const std::string& data)
{
    for (const char* name : {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB", "SPRITES.GOB"})
        WriteFile(data + "/" + name);
    WriteFile(data + "/LFD/BRIEF1.LFD");
}

// Builds a database with the games table and one installed row per directory. It adds one more row
// with a NULL directory that is not marked installed, which every reader must pass over. An ASSERT
// failure here returns from this helper only, not from the calling test.
void MakeLutrisDatabase(const std::string& path, const std::vector<std::string>& directories)
{
    fs::create_directories(fs::path(path).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The columns Lutris's games table starts with; the search reads only `directory`.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, runner TEXT, "
                           "directory TEXT, installed INTEGER)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The inserts share one transaction, so the file is written once rather than once per row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO games (name, directory, installed) VALUES ('g', ?, 1)", -1,
                                 &insert, nullptr),
              SQLITE_OK);
    for (const std::string& directory : directories)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, because directory is only borrowed for this
        // one step.
        sqlite3_bind_text(insert, 1, directory.c_str(), static_cast<int>(directory.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // Resetting lets the same prepared statement run again with the next binding.
        sqlite3_reset(insert);
    }
    // A row whose directory is NULL; the reader tests expect only the directories given above.
    sqlite3_exec(db, "INSERT INTO games (name, directory) VALUES ('not installed', NULL)", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The statement is finalized before the connection closes, because sqlite3_close refuses to
    // close while a statement is still open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// Steam escapes '\\' and '"' in its quoted texts.
std::string VdfQuoted(const std::string& text)
{
    // For example, a\b"c becomes a\\b\"c; every other byte, Latin-1 and control bytes included,
    // passes through unchanged.
    std::string out;
    for (const char c : text)
    {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

// Builds a libraryfolders.vdf in the current layout: a "libraryfolders" root with blocks numbered
// from 0, each holding path, label and an apps block. Vdf({"/a"}) gives one block "0" whose path
// is "/a".
std::string Vdf(const std::vector<std::string>& libraries)
{
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i)
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + VdfQuoted(libraries[i]) +
                "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"0\"\n\t\t}\n\t}\n";
    return text + "}\n";
}

// Polls every 2 ms for up to 20 seconds, and returns false if the condition never held.
template <typename Condition>
bool WaitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The part of a DataFind these tests compare: the folder and its Fall.exe state.
struct Found
{
    std::string folder;
    FallVersion fallVersion;
    bool operator==(const Found& o) const { return folder == o.folder && fallVersion == o.fallVersion; }
};

// The version is printed as its number so that a failing comparison shows it.
std::ostream& operator<<(std::ostream& out, const Found& f)
{
    return out << f.folder << " (" << static_cast<int>(f.fallVersion) << ")";
}

// Records each root as the search announces it, and each find in the order it is reported;
// progress counts are not needed here.
class Collect : public SearchListener
{
public:
    void OnRoot(const SearchRoot& root) override { roots.push_back(root.path); }
    void OnFind(const DataFind& find) override { finds.push_back({find.folder, find.fallVersion}); }
    void OnProgress(std::uint64_t) override {}
    std::vector<std::string> roots;
    std::vector<Found> finds;
};

// A home in a temporary folder, with HOME and the XDG folders pointing into it while it lives, and
// a second folder outside it (another disk, as far as the search can tell).
class FakeHome
{
public:
    // Members are built in declaration order. temp, home and outside come first, then saved_,
    // which reads the environment before the body changes it, then configHome and dataHome, which
    // use home. The XDG variables are cleared so the search falls back to home's .config and
    // .local/share, the two folders configHome and dataHome name.
    FakeHome()
        : home(NewFolder(temp / "home")), outside(NewFolder(temp / "disk2")), saved_(Save()),
          configHome(home + "/.config"), dataHome(home + "/.local/share")
    {
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
    }
    // Each variable goes back to what Save found, and one that was absent is unset again. temp,
    // declared first, is removed only after this.
    ~FakeHome()
    {
        for (const auto& [name, value] : saved_)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

    // The roots are found anew from the environment at each call, so settings made after
    // construction, such as the XDG variables, take effect. cancel is never set.
    SearchSummary Search(EngineId game, Collect& collect, SearchLimits limits = {}) const
    {
        const std::atomic<bool> cancel{false};
        return SearchGameData(game, FindSearchRoots(SearchHomeFromEnvironment()), limits, cancel, collect);
    }
    // Only the folders and versions of the finds are kept. A search that ended any way other than
    // Finished fails the calling test.
    std::vector<Found> Finds(EngineId game) const
    {
        Collect collect;
        EXPECT_EQ(Search(game, collect).end, SearchEnd::Finished);
        return collect.finds;
    }

    TempFolder temp;
    const std::string home;
    const std::string outside;

private:
    static std::vector<std::pair<std::string, std::optional<std::string>>> Save()
    {
        std::vector<std::pair<std::string, std::optional<std::string>>> saved;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        return saved;
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;

public:
    const std::string configHome;
    const std::string dataHome;
};
} // namespace

TEST(DataFiles, MissingDataFilesListsEveryProblemInPlayOrder)
{
    TempFolder temp;
    const std::string data = NewFolder(temp / "DARK");
    // An empty folder lacks all five Corvane files.
    EXPECT_EQ(MissingDataFiles(ENGINE_CORVANE, data).size(), 5u);

    WriteFile(data + "/dark.gob");
    WriteFile(data + "/Sprites.Gob");
    // The FIFO under a data file's exact name still counts as missing. dark.gob and Sprites.Gob
    // count as present even though their case differs.
    MakeFifo(data + "/SOUNDS.GOB");
    WriteFile(data + "/BRIEF1.LFD"); // not in LFD/
    const std::vector<MissingDataFile> missing = MissingDataFiles(ENGINE_CORVANE, data);
    // Three remain, listed in a fixed order (SOUNDS.GOB, TEXTURES.GOB, BRIEF1.LFD) whatever order
    // the files were written in. BRIEF1.LFD is shown at its place under LFD/.
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0].fileName, "SOUNDS.GOB");
    EXPECT_EQ(missing[0].shownPath, data + "/SOUNDS.GOB");
    EXPECT_EQ(missing[1].fileName, "TEXTURES.GOB");
    EXPECT_EQ(missing[2].fileName, "BRIEF1.LFD");
    EXPECT_EQ(missing[2].shownPath, data + "/LFD/BRIEF1.LFD");

    // A trailing separator stays in the shown path, as in Play's messages.
    WriteCorvaneData(temp / "FULL");
    EXPECT_TRUE(MissingDataFiles(ENGINE_CORVANE, temp / "FULL/").empty());
    // The same folder judged for ENGINE_BRANNOX misses all five of that engine's files, MAPS.BSA
    // first and DAGGER.SND last.
    const std::vector<MissingDataFile> brannox = MissingDataFiles(ENGINE_BRANNOX, temp / "FULL/");
    ASSERT_EQ(brannox.size(), 5u);
    EXPECT_EQ(brannox[0].shownPath, temp / "FULL//MAPS.BSA");
    EXPECT_EQ(brannox[4].fileName, "DAGGER.SND");
}

TEST(DataFiles, FallVersionStateReadsTheMarkerBesideTheDataFolder)
{
    // A Fall.exe long enough to hold the right marker is Correct, whatever its length beyond it
    // and whatever the case of its name. A file that is too short or holds other bytes is Wrong,
    // not Missing. No file, or a FIFO under the name, is Missing.
    const struct
    {
        const char* name;
        std::function<void(const std::string&)> make; // given the game folder
        FallVersion state;
    } cases[] = {
        {"version 213", [](const std::string& g) { WriteFallExe(g + "/Fall.exe", kFallMarkerOffset + 4); },
         FallVersion::Correct},
        {"lower-case name",
         [](const std::string& g) { WriteFallExe(g + "/FALL.EXE", kFallMarkerOffset + 9); },
         FallVersion::Correct},
        {"another version",
         [](const std::string& g) { WriteFallExe(g + "/Fall.exe", kFallMarkerOffset + 4, "Rubx"); },
         FallVersion::Wrong},
        {"too short", [](const std::string& g) { WriteFallExe(g + "/Fall.exe", 100); }, FallVersion::Wrong},
        {"absent", [](const std::string&) {}, FallVersion::Missing},
        {"a FIFO", [](const std::string& g) { MakeFifo(g + "/Fall.exe"); }, FallVersion::Missing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::string game = NewFolder(temp / "DAGGER");
        MakeFolder(game + "/ARENA2");
        c.make(game);
        EXPECT_EQ(FallVersionState(game + "/ARENA2"), c.state);
        // In every row the shown path is the game folder plus "Fall.exe" in that case, even where
        // the file is named FALL.EXE or is absent. The trailing separator of the data path leaves
        // no trace in it.
        EXPECT_EQ(FallExeShownPath(game + "/ARENA2/"), game + "/Fall.exe");
    }
}

TEST(SteamLibraryFolders, ReadsBothLayoutsAndPassesOverWhatItDoesNotKnow)
{
    // The rows fix what the reader keeps. In the current layout it is a "path" directly inside a
    // numbered block; in the older one it is a numbered key's own text. Either must sit within a
    // root named libraryfolders, in any case. Nested blocks, other keys, other roots and numbered
    // blocks outside the root's braces give nothing. Repeated and empty paths are dropped, and
    // text cut short yields only the libraries completed before the cut. Unquoted tokens, //
    // comments, [$LINUX] conditions and backslash escapes are all read.
    const struct
    {
        const char* name;
        std::string text;
        std::vector<std::string> folders;
    } cases[] = {
        {"current layout",
         Vdf({"/home/u/.local/share/Steam", "/mnt/games/SteamLibrary"}),
         {"/home/u/.local/share/Steam", "/mnt/games/SteamLibrary"}},
        {"older layout",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1690000000\"\n\t\"ContentStatsID\"\t\t\"-"
         "1\"\n"
         "\t\"1\"\t\t\"/mnt/a\"\n\t\"2\"\t\t\"/mnt/b\"\n}\n",
         {"/mnt/a", "/mnt/b"}},
        {"escapes, comments, conditions and bare tokens",
         "// written by hand\nlibraryfolders {\n 0 { path \"/mnt/with \\\"quote\\\" and \\\\ back\" "
         "[$LINUX]\n"
         " \"label\" \"x\\qy\" } }",
         {"/mnt/with \"quote\" and \\ back"}},
        {"unknown keys and blocks",
         "\"libraryfolders\" { \"contentstatsid\" \"1\" \"0\" { \"x\" { \"path\" "
         "\"/not/this\" } \"path\" \"/this\" } \"meta\" { \"path\" \"/nor/this\" } }",
         {"/this"}},
        {"the same library twice", Vdf({"/a", "/a", "/b"}), {"/a", "/b"}},
        {"an empty path", Vdf({"", "/b"}), {"/b"}},
        {"cut in a quoted path", Vdf({"/a", "/bbbbbbbb"}).substr(0, 90), {"/a"}},
        {"cut after the first library", Vdf({"/a", "/b"}).substr(0, 60), {"/a"}},
        {"stray closing braces", "} } \"libraryfolders\" { } } \"0\" { \"path\" \"/x\" }", {}},
        {"another root key", "\"config\" { \"0\" { \"path\" \"/x\" } }", {}},
        {"garbage", std::string("\x01\xff{{{\"\"\"}}}\0\0path", 16), {}},
        {"empty", "", {}},
    };
    // The case name is printed because these rows have no SCOPED_TRACE.
    for (const auto& c : cases)
        EXPECT_EQ(ParseSteamLibraryFolders(c.text), c.folders) << c.name;
}

TEST(HeroicLists, InstallPathsFromEachListAndNothingFromBrokenJson)
{
    // JsonStringsOfKeys collects the string values of the wanted keys at any depth, in document
    // order. A value of another type is passed over but searched inside, so the object under
    // "install_path" still yields "/inner"; strings in arrays are never keys. Malformed input
    // yields nothing, not the part read before the error. Nesting is capped: 31 brackets around
    // the object still read, while 32 yield nothing at all.
    const struct
    {
        const char* name;
        std::string json;
        std::vector<std::string> keys;
        std::vector<std::string> found;
    } cases[] = {
        {"GOG installed list",
         R"({"installed":[{"appName":"1","install_path":"/g/a","platform":"windows"},{"install_path":"/g/b"}]})",
         {"install_path"},
         {"/g/a", "/g/b"}},
        {"Epic installed list",
         R"({"Game":{"install_path":"/e/a","title":"x"},"Other":{"install_path":7}})",
         {"install_path"},
         {"/e/a"}},
        {"sideload library",
         R"({"games":[{"folder_name":"/s/a","install":{"executable":"/s/a/x.exe"}}]})",
         {"install_path", "folder_name"},
         {"/s/a"}},
        {"malformed", R"({"installed":[{"install_path":"/g/a"})", {"install_path"}, {}},
        {"not JSON at all", "\x89PNG\r\n", {"install_path"}, {}},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), {"install_path"}, {}},
        {"nested as deep as it may be",
         std::string(31, '[') + R"({"install_path":"/d"})" + std::string(31, ']'),
         {"install_path"},
         {"/d"}},
        {"one level deeper",
         std::string(32, '[') + R"({"install_path":"/d"})" + std::string(32, ']'),
         {"install_path"},
         {}},
        {"a wanted key whose value is not a string",
         R"({"install_path":{"install_path":"/inner"},"x":["install_path","/not"]})",
         {"install_path"},
         {"/inner"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonStringsOfKeys(c.json, c.keys), c.found) << c.name;
}

// Game files as Lutris writes them (PyYAML's default dump: a long value folded onto the next line,
// a letter outside ASCII as an escape in a double-quoted value).
TEST(LutrisFiles, GamePathsOfAGameFile)
{
    // Only keys of the top-level game mapping count, so the prefix under system is ignored. A
    // plain value folded onto an indented next line is joined with one space. A \xE9 escape in a
    // double-quoted value comes back as the two UTF-8 bytes in the expected text. Empty or blank
    // values are dropped. A game entry that is not a mapping, text that fails to parse, nesting
    // past the limit or binary input yields no paths at all.
    const struct
    {
        const char* name;
        std::string yaml;
        std::vector<std::pair<std::string, std::string>> paths;
    } cases[] = {
        {"a Wine game",
         "game:\n  exe: /home/u/Games/gog/daggerfall/drive_c/GOG Games/Daggerfall/DOSBOX/dosbox.exe\n"
         "  prefix: /home/u/Games/gog/daggerfall\nsystem:\n  prefix: /not/this\nwine:\n  version: "
         "lutris-7.2\n",
         {{"exe", "/home/u/Games/gog/daggerfall/drive_c/GOG Games/Daggerfall/DOSBOX/dosbox.exe"},
          {"prefix", "/home/u/Games/gog/daggerfall"}}},
        {"a folded value and an escaped letter",
         "game:\n  main_file: /media/u/disk/Jeux/The Elder Scrolls II "
         "Daggerfall/DOSBOX/dosbox_daggerfall_single.conf\n"
         "    \n"
         "  working_dir: \"/media/u/disk/Jeux/pr\\xE9fixe/Dark Forces\"\n"
         "dosbox:\n  scaler: normal3x\n",
         {{"main_file",
           "/media/u/disk/Jeux/The Elder Scrolls II Daggerfall/DOSBOX/dosbox_daggerfall_single.conf"},
          {"working_dir", "/media/u/disk/Jeux/pr\xc3\xa9"
                          "fixe/Dark Forces"}}},
        {"a plain value folded onto the next line",
         "game:\n  exe: /home/u/Games/a very long folder name that PyYAML folds at eighty columns/game\n"
         "    folder/DOSBOX/dosbox.exe\n",
         {{"exe", "/home/u/Games/a very long folder name that PyYAML folds at eighty columns/game "
                  "folder/DOSBOX/dosbox.exe"}}},
        {"quoted and empty values",
         "game:\n  exe: '/a b/c.exe'\n  prefix: ''\n  working_dir:\n",
         {{"exe", "/a b/c.exe"}}},
        {"no game section", "system:\n  prefix: /x\n", {}},
        {"a game section that is no mapping", "game: /x\n", {}},
        {"not YAML", "game:\n  exe: [unclosed\n", {}},
        {"nested too deep", "game:\n  exe: " + std::string(100, '[') + std::string(100, ']') + "\n", {}},
        {"binary", std::string("\0\xff\x01game:", 9), {}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::pair<std::string, std::string>> paths;
        // The reader's KeyedString results become plain pairs so that the whole list compares in
        // one expectation.
        for (const KeyedString& path : LutrisGamePaths(c.yaml))
            paths.emplace_back(path.key, path.value);
        EXPECT_EQ(paths, c.paths) << c.name;
    }
}

TEST(LutrisDatabase, ReadsDirectoriesWithoutLockingAndRefusesWhatIsNoDatabase)
{
    const std::atomic<bool> never{false};
    TempFolder temp;
    const std::string db = temp / "pga.db";
    MakeLutrisDatabase(db, {"/games/a", "/games/b"});
    std::vector<std::string> folders;
    EXPECT_TRUE(ReadLutrisGameFolders(db, folders, never));
    // The not-installed row with a NULL directory is not among the results.
    EXPECT_EQ(folders, (std::vector<std::string>{"/games/a", "/games/b"}));

    // Lutris in the middle of a write holds the lock: the read waits a moment at most, and reads.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &writer), SQLITE_OK);
    // In the default rollback journal mode, an exclusive transaction keeps ordinary readers out.
    // The read below must still return both rows within three seconds.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ReadLutrisGameFolders(db, folders, never));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(folders.size(), 2u);
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // Nothing was made beside it.
    EXPECT_FALSE(fs::exists(db + "-journal"));
    EXPECT_FALSE(fs::exists(db + "-shm"));

    // Text that starts like SQLite's header but is not a database, a FIFO, a missing file and an
    // empty file all give false.
    WriteFile(temp / "text.db", "SQLite format 3 but not really");
    MakeFifo(temp / "fifo.db");
    WriteFile(temp / "empty.db", "");
    for (const char* name : {"text.db", "fifo.db", "missing.db", "empty.db"})
        EXPECT_FALSE(ReadLutrisGameFolders(temp / name, folders, never)) << name;

    // The path becomes an SQLite URI. '?', '#' and '%' turn into %3F, %23 and %25 so they stay
    // part of the name, and the space is left as it is. mode=ro is always added, and immutable=1
    // only when asked for.
    EXPECT_EQ(ReadOnlySqliteUri("/a b/c?d#e%f", true), "file:/a b/c%3Fd%23e%25f?mode=ro&immutable=1");
    EXPECT_EQ(ReadOnlySqliteUri("/a b/c?d#e%f", false), "file:/a b/c%3Fd%23e%25f?mode=ro");
    // A database in a folder whose name holds all three of those characters still opens, so the
    // escaped form names the right file.
    MakeLutrisDatabase(temp / "odd ?#%/pga.db", {"/x"});
    EXPECT_TRUE(ReadLutrisGameFolders(temp / "odd ?#%/pga.db", folders, never));
    EXPECT_EQ(folders, std::vector<std::string>{"/x"});

    const std::atomic<bool> cancelled{true};
    // A flag that is already set makes the read give false.
    EXPECT_FALSE(ReadLutrisGameFolders(db, folders, cancelled));
}

// Lutris keeps its database open while it runs; a game it has just added may still be only in the
// write-ahead log, which an immutable read would not see.
TEST(LutrisDatabase, SeesRowsStillInTheWriteAheadLog)
{
    const std::atomic<bool> never{false};
    TempFolder temp;
    const std::string db = temp / "pga.db";
    MakeLutrisDatabase(db, {"/games/old"});
    sqlite3* lutris = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &lutris), SQLITE_OK);
    // In WAL mode with automatic checkpoints off, the insert below stays in the -wal file instead
    // of reaching the main file, as the size check confirms.
    ASSERT_EQ(sqlite3_exec(lutris, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lutris, "INSERT INTO games (name, directory) VALUES ('new', '/games/new')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_GT(fs::file_size(db + "-wal"), 0u);
    std::vector<std::string> folders;
    // Both rows come back, including the one that is still only in the log.
    EXPECT_TRUE(ReadLutrisGameFolders(db, folders, never));
    EXPECT_EQ(folders, (std::vector<std::string>{"/games/old", "/games/new"}));

    // Lutris writing: the read neither waits long nor fails.
    ASSERT_EQ(sqlite3_exec(lutris, "BEGIN IMMEDIATE; INSERT INTO games (name, directory) VALUES ('x', '/x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // BEGIN IMMEDIATE above holds the write lock with '/x' uncommitted. The read succeeds and sees
    // only the two committed rows.
    EXPECT_TRUE(ReadLutrisGameFolders(db, folders, never));
    EXPECT_EQ(folders.size(), 2u);
    sqlite3_exec(lutris, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(lutris);
}

TEST(MountTable, ClassifiesMountsByTypeAndDevice)
{
    // The lines follow /proc/self/mountinfo's form: the device's major:minor is third, and the
    // mount point is fifth, with spaces written as \040. The file system type comes right after
    // the " - " separator. The line that does not fit this form is skipped.
    const MountTable mounts("22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
                            "30 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
                            "40 30 0:50 / /home/u/remote\\040share rw master:2 - fuse.sshfs u@h: rw\n"
                            "41 30 0:51 / /home/u/ntfs rw - fuseblk /dev/sdb1 rw\n"
                            "42 30 0:52 / /home/u/nfs rw - nfs4 h:/x rw\n"
                            "43 30 0:53 / /tmp rw - tmpfs tmpfs rw\n"
                            "broken line\n");
    EXPECT_EQ(mounts.ClassOfMountPoint("/proc"), FileSystemClass::Pseudo);
    // The \040 in the mount point is read back as a space.
    EXPECT_EQ(mounts.ClassOfMountPoint("/home/u/remote share"), FileSystemClass::Network);
    EXPECT_EQ(mounts.ClassOfMountPoint("/home/u/ntfs"), FileSystemClass::Ordinary);
    EXPECT_EQ(mounts.ClassOfMountPoint("/home/u/nfs"), FileSystemClass::Network);
    EXPECT_EQ(mounts.ClassOfMountPoint("/tmp"), FileSystemClass::Ordinary);
    // A path that is not a mount point in the table reads as Ordinary.
    EXPECT_EQ(mounts.ClassOfMountPoint("/home/u"), FileSystemClass::Ordinary);
    FileSystemClass fileSystem = FileSystemClass::Ordinary;
    // Devices are looked up by the major:minor field, and 0:21 belongs to the proc line. An
    // unknown device returns false.
    ASSERT_TRUE(mounts.ClassOfDevice(::makedev(0, 21), fileSystem));
    EXPECT_EQ(fileSystem, FileSystemClass::Pseudo);
    EXPECT_FALSE(mounts.ClassOfDevice(::makedev(9, 9), fileSystem));

    // fuse.sshfs and fuse.rclone count as Network, while fuseblk and overlay, like tmpfs, count as
    // Ordinary.
    for (const char* type : {"proc", "sysfs", "cgroup2", "devpts", "autofs"})
        EXPECT_EQ(ClassifyFileSystemType(type), FileSystemClass::Pseudo) << type;
    for (const char* type : {"nfs", "cifs", "smb3", "fuse.sshfs", "fuse.rclone", "9p"})
        EXPECT_EQ(ClassifyFileSystemType(type), FileSystemClass::Network) << type;
    for (const char* type : {"ext4", "btrfs", "xfs", "tmpfs", "fuseblk", "vfat", "overlay"})
        EXPECT_EQ(ClassifyFileSystemType(type), FileSystemClass::Ordinary) << type;
}

TEST(DataSearch, FindsTheDataInEveryKindOfPlace)
{
    FakeHome h;
    const std::string& home = h.home;
    // Steam: the native library (reached also through ~/.steam/steam), one on a second disk; the
    // Flatpak install with a library of its own.
    const std::string steam = home + "/.local/share/Steam";
    // The native list names the install itself, a library on the second disk, and one that does
    // not exist, which is simply skipped.
    WriteFile(steam + "/steamapps/libraryfolders.vdf",
              Vdf({steam, h.outside + "/SteamLibrary", h.outside + "/gone"}));
    fs::create_directories(home + "/.steam");
    // The link makes the same native install reachable a second way, yet its data is expected only
    // once.
    fs::create_symlink(steam, home + "/.steam/steam");
    WriteBrannoxData(steam + "/steamapps/common/The Elder Scrolls Daggerfall/DF/DAGGER/ARENA2");
    WriteCorvaneData(h.outside + "/SteamLibrary/steamapps/common/Dark Forces/Game");
    const std::string flatpak = home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam";
    WriteCorvaneData(flatpak + "/steamapps/common/STAR WARS Dark Forces/DARK");
    // Heroic: GOG and sideloaded installs on the second disk.
    WriteFile(h.configHome + "/heroic/gog_store/installed.json",
              nlohmann::json{{"installed", {{{"install_path", h.outside + "/Heroic/Daggerfall"}}}}}.dump());
    // "XXXX" in place of the marker makes this copy FallVersion::Wrong, and it is still listed.
    WriteBrannoxData(h.outside + "/Heroic/Daggerfall/DAGGER/ARENA2", false, std::string("XXXX"));
    WriteFile(h.configHome + "/heroic/sideload_apps/library.json",
              nlohmann::json{{"games", {{{"folder_name", h.outside + "/Sideload"}}}}}.dump());
    WriteCorvaneData(h.outside + "/Sideload/dark");
    // Lutris: a game folder on the second disk.
    MakeLutrisDatabase(h.dataHome + "/lutris/pga.db", {h.outside + "/lutris/dark-forces"});
    // The Lutris row names the game folder, while the data lie further down, under drive_c.
    WriteCorvaneData(h.outside + "/lutris/dark-forces/drive_c/GOG Games/Dark Forces");
    // A Wine prefix, deeper than the home folder's own depth reaches.
    WriteBrannoxData(home + "/.wine/drive_c/GOG Games/Daggerfall/a/DAGGER/ARENA2", false, std::nullopt);
    // A copy in ~/Games whose names are all in lower case.
    WriteBrannoxData(home + "/Games/dagger/arena2", true);

    // The expected lists fix the order in which finds are reported, not only which folders are
    // found. The Brannox list holds all three Fall.exe states.
    EXPECT_EQ(
        h.Finds(ENGINE_BRANNOX),
        (std::vector<Found>{
            {steam + "/steamapps/common/The Elder Scrolls Daggerfall/DF/DAGGER/ARENA2", FallVersion::Correct},
            {h.outside + "/Heroic/Daggerfall/DAGGER/ARENA2", FallVersion::Wrong},
            {home + "/Games/dagger/arena2", FallVersion::Correct},
            {home + "/.wine/drive_c/GOG Games/Daggerfall/a/DAGGER/ARENA2", FallVersion::Missing},
        }));
    EXPECT_EQ(h.Finds(ENGINE_CORVANE),
              (std::vector<Found>{
                  {h.outside + "/SteamLibrary/steamapps/common/Dark Forces/Game", FallVersion::Correct},
                  {flatpak + "/steamapps/common/STAR WARS Dark Forces/DARK", FallVersion::Correct},
                  {h.outside + "/Sideload/dark", FallVersion::Correct},
                  {h.outside + "/lutris/dark-forces/drive_c/GOG Games/Dark Forces", FallVersion::Correct},
              }));
}

TEST(DataSearch, BrokenInputsAreSkippedAndTheRestIsFound)
{
    FakeHome h;
    const std::string& home = h.home;
    const std::string steam = home + "/.local/share/Steam";
    // A garbage list in the native install, a truncated one in the Flatpak install.
    WriteFile(steam + "/steamapps/libraryfolders.vdf", std::string("\0\x01garbage{{\"", 12));
    const std::string flatpak = home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam";
    const std::string cutList = Vdf({h.outside + "/lib1", h.outside + "/lib2-that-is-cut-off"});
    // The list is cut three characters into the second path, leaving its quote open. The first
    // library is still used, and its data is found.
    WriteFile(flatpak + "/steamapps/libraryfolders.vdf", cutList.substr(0, cutList.find("lib2-") + 3));
    WriteCorvaneData(h.outside + "/lib1/steamapps/common/DF");
    // FIFOs in place of every file the search reads.
    MakeFolder(home + "/.steam/steam/steamapps");
    // Here .steam/steam is a real folder, not a link, and its list is a FIFO.
    MakeFifo(home + "/.steam/steam/steamapps/libraryfolders.vdf");
    MakeFolder(h.configHome + "/heroic/gog_store");
    MakeFifo(h.configHome + "/heroic/gog_store/installed.json");
    MakeFolder(h.dataHome + "/lutris");
    MakeFifo(h.dataHome + "/lutris/pga.db");
    // Malformed JSON, a database that is not one.
    WriteFile(h.configHome + "/heroic/legendaryConfig/legendary/installed.json",
              "{\"a\":{\"install_path\":\"/x\"");
    const std::string flatpakLutris = home + "/.var/app/net.lutris.Lutris/data/lutris/pga.db";
    // 4096 bytes of 'x', which is not a database.
    WriteFile(flatpakLutris, std::string(4096, 'x'));
    // A FIFO in place of a data file; a folder whose data files are FIFOs.
    WriteCorvaneData(home + "/Games/fifo-sprites");
    fs::remove(home + "/Games/fifo-sprites/SPRITES.GOB");
    // One data file replaced by a FIFO keeps this folder out of the finds.
    MakeFifo(home + "/Games/fifo-sprites/SPRITES.GOB");
    MakeFolder(home + "/Games/all-fifos/LFD");
    for (const char* name : {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB", "SPRITES.GOB", "LFD/BRIEF1.LFD"})
        MakeFifo(home + "/Games/all-fifos/" + name);
    // A link loop, a link back to the home folder, links to the root and to /proc.
    MakeFolder(home + "/Games/loop");
    // These links form a loop, lead back to the home, and point to the root and to /proc. The
    // visited-folder bound below shows that none of them led the walk outward.
    fs::create_directory_symlink(home + "/Games/loop", home + "/Games/loop/again");
    fs::create_directory_symlink(home, home + "/self");
    fs::create_directory_symlink("/", home + "/Games/root");
    fs::create_directory_symlink("/proc", home + "/proc");
    // A Wine prefix's drive letters: z: is the root.
    MakeFolder(home + "/.wine/dosdevices");
    // z: points at the root, as in a Wine prefix, while c: leads back to drive_c.
    fs::create_directory_symlink("/", home + "/.wine/dosdevices/z:");
    fs::create_directory_symlink(home + "/.wine/drive_c", home + "/.wine/dosdevices/c:");
    // This data is reachable directly, through c:, and through the dark-link made next. The
    // expected finds list it once, under its real path.
    WriteCorvaneData(home + "/.wine/drive_c/DARK");
    // The same data reached by a second road.
    fs::create_directory_symlink(home + "/.wine/drive_c/DARK", home + "/dark-link");

    // Watch every FIFO for an open.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watch is non-blocking, so the read loop below ends once the queued events are drained
    // instead of waiting for more.
    ASSERT_GE(watch, 0);
    // Each folder that holds a FIFO is watched for opens of any entry in it.
    for (const std::string& folder :
         {home + "/.steam/steam/steamapps", h.configHome + "/heroic/gog_store", h.dataHome + "/lutris",
          home + "/Games/fifo-sprites", home + "/Games/all-fifos", home + "/Games/all-fifos/LFD"})
        ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0) << folder;

    Collect collect;
    const SearchSummary summary = h.Search(ENGINE_CORVANE, collect);
    EXPECT_EQ(summary.end, SearchEnd::Finished);
    EXPECT_EQ(collect.finds,
              (std::vector<Found>{{h.outside + "/lib1/steamapps/common/DF", FallVersion::Correct},
                                  {home + "/.wine/drive_c/DARK", FallVersion::Correct}}));
    // The home folder's tree is small: nothing from / or /proc was walked.
    EXPECT_LT(summary.foldersVisited, 60u);

    std::string opened;
    char events[4096];
    ssize_t n;
    // Events vary in length: a fixed header followed by len bytes of name, so the cursor steps
    // over both.
    while ((n = ::read(watch, events, sizeof events)) > 0)
        for (char* p = events; p < events + n;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            // Opens of a folder carry IN_ISDIR and are skipped; any other open names a file in a
            // watched folder.
            if (event->len > 0 && !(event->mask & IN_ISDIR))
                opened += std::string(event->name) + " ";
            p += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    // This holds only if no file in these folders was opened, including the regular data files
    // beside the FIFO in fifo-sprites. The search therefore judges data files without opening
    // them.
    EXPECT_EQ(opened, "") << "special files opened";
}

TEST(DataSearch, UnreadableFoldersArePassedOver)
{
    FakeHome h;
    // Two complete folders, one of which becomes unreadable below.
    WriteCorvaneData(h.home + "/Games/locked/DARK");
    WriteCorvaneData(h.home + "/Games/open/DARK");
    ::chmod((h.home + "/Games/locked").c_str(), 0);
    ::chmod(h.home.c_str(), 0755);
    // The locked folder is closed to everyone and the home is opened to others, so nobody reaches
    // only the open copy. The search still reports Finished rather than ending early.
    const std::string found = RunAsNobody(
        [&]
        {
            Collect collect;
            const SearchSummary summary = h.Search(ENGINE_CORVANE, collect);
            // The child returns its results as text, so the parent compares both the ending and
            // the finds in one expectation.
            std::string text = summary.end == SearchEnd::Finished ? "finished" : "ended early";
            for (const Found& f : collect.finds)
                text += "\n" + f.folder;
            return text;
        });
    EXPECT_EQ(found, "finished\n" + h.home + "/Games/open/DARK");
}

TEST(DataSearch, SaysWhereItLookedAndHowItEnded)
{
    FakeHome h;
    MakeFolder(h.home + "/Games/a/b");
    MakeFolder(h.home + "/.wine/drive_c");
    Collect collect;
    const SearchSummary summary = h.Search(ENGINE_BRANNOX, collect);
    EXPECT_EQ(summary.end, SearchEnd::Finished);
    std::vector<std::string> searched;
    for (const SearchRoot& root : summary.searched)
        searched.push_back(root.path);
    // The roots are ~/Games, the Wine prefix's drive_c and then the home itself, and the listener
    // heard of them in the same order. Only six folders are visited although the home contains
    // both other roots, so a folder reached through two roots counts once.
    EXPECT_EQ(searched, (std::vector<std::string>{h.home + "/Games", h.home + "/.wine/drive_c", h.home}));
    EXPECT_EQ(collect.roots, searched);
    // ~, ~/Games, a, b, .wine, drive_c
    EXPECT_EQ(summary.foldersVisited, 6u);

    // A time limit of zero ends the search as OutOfTime.
    EXPECT_EQ(h.Search(ENGINE_BRANNOX, collect, SearchLimits{std::chrono::milliseconds(0)}).end,
              SearchEnd::OutOfTime);
    const std::atomic<bool> cancelled{true};
    // A flag set before the start ends the search as Cancelled, with no folder visited.
    const SearchSummary cancelledSummary =
        SearchGameData(ENGINE_BRANNOX, FindSearchRoots(SearchHomeFromEnvironment()), {}, cancelled, collect);
    EXPECT_EQ(cancelledSummary.end, SearchEnd::Cancelled);
    EXPECT_EQ(cancelledSummary.foldersVisited, 0u);
}

TEST(DataSearch, RootsFollowTheXdgFolders)
{
    FakeHome h;
    // The XDG folders lie outside the home, so a root found through them cannot come from the
    // home's default folders.
    const std::string config = NewFolder(h.temp / "xdg-config");
    const std::string data = NewFolder(h.temp / "xdg-data");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    // With both XDG variables set, the Heroic list, the Lutris database and the Bottles folder are
    // placed there, not under the home.
    WriteFile(config + "/heroic/gog_store/installed.json", R"({"installed":[{"install_path":"/h/a"}]})");
    MakeLutrisDatabase(data + "/lutris/pga.db", {"/l/a"});
    MakeFolder(data + "/bottles/bottles/Games");
    std::vector<std::string> paths;
    for (const SearchRoot& root : FindSearchRoots(SearchHomeFromEnvironment()))
        paths.push_back(root.path);
    // Each source leads to its root: the Heroic install path, the Lutris directory, the drive_c of
    // the bottle named Games, and the Steam common folder under the XDG data home.
    for (const std::string& wanted :
         {std::string("/h/a"), std::string("/l/a"), data + "/bottles/bottles/Games/drive_c",
          data + "/Steam/steamapps/common"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), wanted), paths.end()) << wanted;
    // The home itself is the last root.
    EXPECT_EQ(paths.back(), h.home);
}

TEST(DataSearch, RunsOnItsOwnThreadAndStopsWhenCancelled)
{
    FakeHome h;
    // One complete Corvane folder, the single find the search is expected to report.
    WriteCorvaneData(h.home + "/Games/DARK");
    {
        DataSearch search(ENGINE_CORVANE, SearchHomeFromEnvironment());
        std::vector<DataFind> finds;
        DataSearch::Update update;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Polls until the search reports its end. The deadline makes a search that never ends fail
        // the test instead of hanging it.
        while (!update.ended && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            update = search.TakeUpdate();
            // Each update carries only finds not yet delivered, so they are gathered across
            // updates. The single expected find shows that none is repeated.
            finds.insert(finds.end(), update.finds.begin(), update.finds.end());
        }
        ASSERT_TRUE(update.ended);
        EXPECT_EQ(update.summary.end, SearchEnd::Finished);
        ASSERT_EQ(finds.size(), 1u);
        EXPECT_EQ(finds[0].folder, h.home + "/Games/DARK");
        EXPECT_GT(update.foldersVisited, 0u);
    }
    // A wide tree, cancelled at once: the destructor returns promptly.
    for (int i = 0; i < 200; ++i)
        MakeFolder(h.home + "/wide/" + std::to_string(i) + "/x/y");
    // The clock starts before construction, so the bound covers starting, cancelling and
    // destroying a search over the 200 three-level folders just made.
    const auto start = std::chrono::steady_clock::now();
    {
        DataSearch search(ENGINE_CORVANE, SearchHomeFromEnvironment());
        search.Cancel();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

namespace
{
// `text` followed by newlines up to `size` bytes.
std::string PaddedTo(std::string text, std::size_t size)
{
    // A text longer than size fails the test, since resize would then cut it instead of padding
    // it.
    EXPECT_LE(text.size(), size);
    text.resize(size, '\n');
    return text;
}

// Gathers the paths of the roots found from the current environment, in order.
std::vector<std::string> RootPaths()
{
    std::vector<std::string> paths;
    for (const SearchRoot& root : FindSearchRoots(SearchHomeFromEnvironment()))
        paths.push_back(root.path);
    return paths;
}
} // namespace

// Each file is read up to what a real user's holds; at its cap it is read, one byte or one entry
// over it, what is past the cap is not (a file over its size is not read at all).
TEST(SearchRoots, EachSourceIsReadUpToItsCapAndNotBeyond)
{
    // Each row writes its source at exactly its cap and at one over it. For sizes, the file is
    // padded with newlines to n bytes and its content stays the same; for counts, the entry
    // leading to the checked root is always the n-th. The root must appear at the cap and be
    // missing over it. The caps are 1u << 20 = 1 MiB, 64u << 10 = 64 KiB, 8u << 20 = 8 MiB, 256u
    // << 10 = 256 KiB and 256u << 20 = 256 MiB.
    const struct
    {
        const char* name;
        std::size_t cap;
        // Writes the source at size (or count) `n` into the home; gives the root its last part leads to.
        std::function<std::string(const FakeHome&, std::size_t n)> write;
    } cases[] = {
        {"libraryfolders.vdf size", 1u << 20,
         [](const FakeHome& h, std::size_t n)
         {
             WriteFile(h.dataHome + "/Steam/steamapps/libraryfolders.vdf", PaddedTo(Vdf({"/lib/sized"}), n));
             return std::string("/lib/sized/steamapps/common");
         }},
        {"libraries in libraryfolders.vdf", kMaxSteamLibraries,
         [](const FakeHome& h, std::size_t n)
         {
             std::vector<std::string> libraries;
             // Libraries 1 to n-1 come first, so "/lib/last" is the n-th and falls past the cap
             // when n is one over.
             for (std::size_t i = 1; i < n; ++i)
                 libraries.push_back("/lib/" + std::to_string(i));
             libraries.push_back("/lib/last");
             WriteFile(h.dataHome + "/Steam/steamapps/libraryfolders.vdf", Vdf(libraries));
             return std::string("/lib/last/steamapps/common");
         }},
        {"config.vdf size", 1u << 20,
         [](const FakeHome& h, std::size_t n)
         {
             WriteFile(h.dataHome + "/Steam/config/config.vdf",
                       PaddedTo("\"InstallConfigStore\" { \"BaseInstallFolder_1\" \"/lib/config\" }", n));
             return std::string("/lib/config/steamapps/common");
         }},
        {"Bottles placeholder.yml size", 64u << 10,
         [](const FakeHome& h, std::size_t n)
         {
             WriteFile(h.dataHome + "/bottles/bottles/b/placeholder.yml", PaddedTo("Path: /bottles/b\n", n));
             return std::string("/bottles/b/drive_c");
         }},
        {"Heroic store list size", 8u << 20,
         [](const FakeHome& h, std::size_t n)
         {
             WriteFile(h.configHome + "/heroic/gog_store/installed.json",
                       PaddedTo(R"({"installed":[{"install_path":"/gog/sized"}]})", n));
             return std::string("/gog/sized");
         }},
        {"games in a Heroic store list", 2000,
         [](const FakeHome& h, std::size_t n)
         {
             nlohmann::json installed = nlohmann::json::array();
             for (std::size_t i = 1; i < n; ++i)
                 installed.push_back({{"install_path", "/gog/" + std::to_string(i)}});
             installed.push_back({{"install_path", "/gog/last"}});
             WriteFile(h.configHome + "/heroic/gog_store/installed.json",
                       nlohmann::json{{"installed", installed}}.dump());
             return std::string("/gog/last");
         }},
        {"Heroic config.json size", 1u << 20,
         [](const FakeHome& h, std::size_t n)
         {
             WriteFile(h.configHome + "/heroic/config.json",
                       PaddedTo(R"({"defaultSettings":{"defaultInstallPath":"/heroic/games"}})", n));
             return std::string("/heroic/games");
         }},
        {"Heroic game settings size", 256u << 10,
         [](const FakeHome& h, std::size_t n)
         {
             WriteFile(h.configHome + "/heroic/GamesConfig/game.json",
                       PaddedTo(R"({"game":{"winePrefix":"/heroic/prefix"}})", n));
             return std::string("/heroic/prefix/drive_c");
         }},
        {"Heroic game settings files", 2000,
         [](const FakeHome& h, std::size_t n)
         {
             char name[32];
             for (std::size_t i = 1; i <= n; ++i)
             {
                 // Names are zero-padded to five digits so they sort in numeric order, and the
                 // file holding "/p/last" sorts last as well as being written last.
                 std::snprintf(name, sizeof name, "/g%05zu.json", i);
                 WriteFile(
                     h.configHome + "/heroic/GamesConfig" + name,
                     nlohmann::json{
                         {"g", {{"winePrefix", i == n ? std::string("/p/last") : "/p/" + std::to_string(i)}}}}
                         .dump());
             }
             return std::string("/p/last/drive_c");
         }},
        {"Lutris game file size", 64u << 10,
         [](const FakeHome& h, std::size_t n)
         {
             WriteFile(h.configHome + "/lutris/games/game.yml",
                       PaddedTo("game:\n  prefix: /lutris/prefix\n", n));
             return std::string("/lutris/prefix/drive_c");
         }},
        {"pga.db size", 256u << 20,
         [](const FakeHome& h, std::size_t n)
         {
             const std::string db = h.dataHome + "/lutris/pga.db";
             MakeLutrisDatabase(db, {"/lutris/sized"});
             // Room past the pages the header counts is not read by SQLite: a sparse file will do.
             fs::resize_file(db, n);
             return std::string("/lutris/sized");
         }},
        {"games in pga.db", kMaxLutrisGameFolders,
         [](const FakeHome& h, std::size_t n)
         {
             std::vector<std::string> folders;
             for (std::size_t i = 1; i < n; ++i)
                 folders.push_back("/lutris/" + std::to_string(i));
             folders.push_back("/lutris/last");
             MakeLutrisDatabase(h.dataHome + "/lutris/pga.db", folders);
             return std::string("/lutris/last");
         }},
    };
    for (const auto& c : cases)
        for (const std::size_t n : {c.cap, c.cap + 1})
        {
            SCOPED_TRACE(std::string(c.name) + (n == c.cap ? " at its cap" : " over its cap"));
            // Each size gets a fresh home, so a source written at the cap cannot linger into the
            // run over it.
            FakeHome h;
            const std::string root = c.write(h, n);
            const std::vector<std::string> roots = RootPaths();
            EXPECT_EQ(std::find(roots.begin(), roots.end(), root) != roots.end(), n == c.cap);
        }
}

// A file of a million libraries, or of nested brackets, reads in a moment and a little memory; a
// cancelled search reads nothing more.
TEST(SearchRoots, HostileFilesCostLittleAndCancelStopsTheReading)
{
    FakeHome h;
    std::vector<std::string> libraries;
    // The list of 42000 libraries is longer than 1 MiB, so resizing cuts it mid-list to exactly
    // that size, the size cap the table above reads at.
    for (int i = 0; i < 42000; ++i)
        libraries.push_back("/l" + std::to_string(i));
    std::string vdf = Vdf(libraries);
    vdf.resize(1u << 20);
    WriteFile(h.dataHome + "/Steam/steamapps/libraryfolders.vdf", vdf);
    // 4 MiB of opening and 4 MiB of closing brackets, 8 MiB in all.
    WriteFile(h.configHome + "/heroic/legendaryConfig/legendary/installed.json",
              std::string(4u << 20, '[') + std::string(4u << 20, ']'));
    const std::vector<std::string> roots = RootPaths();
    // Only kMaxSteamLibraries of the libraries become roots, although the cut file holds many
    // more.
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                            [](const std::string& root) { return root.rfind("/l", 0) == 0; }),
              static_cast<std::ptrdiff_t>(kMaxSteamLibraries));

    const std::atomic<bool> cancelled{true};
    // With the flag set before the call, the root finder and both readers return nothing.
    EXPECT_TRUE(FindSearchRoots(SearchHomeFromEnvironment(), cancelled).empty());
    EXPECT_TRUE(ParseSteamLibraryFolders(vdf, cancelled).empty());
    EXPECT_TRUE(JsonStringsOfKeys(R"({"install_path":"/x"})", {"install_path"}, cancelled).empty());
}

// Destroying a search returns at once and no word of it comes afterwards; its thread ends on its own.
TEST(DataSearch, DestroyedWhileRunningNeverCallsBackAndItsThreadEnds)
{
    FakeHome h;
    for (int i = 0; i < 300; ++i)
        MakeFolder(h.home + "/wide/" + std::to_string(i) + "/x/y");
    // Searches from earlier tests may still be ending, so the count is taken before this one
    // starts.
    const int runningBefore = DataSearch::Running();
    // The callback holds its own share of the counter, so the counter stays valid for the search's
    // thread however late that thread ends.
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto search = std::make_unique<DataSearch>(ENGINE_CORVANE, SearchHomeFromEnvironment(), SearchLimits{},
                                               [calls] { ++*calls; });
    // Waiting for a first callback makes sure the search is running when it is destroyed.
    ASSERT_TRUE(WaitUntil([&] { return calls->load() > 0; }));
    search.reset();
    // Any call made after the destructor returned would raise the count past this value.
    const int callsAtDestruction = calls->load();
    // Waits until the thread has ended, so a late callback would have had its chance to arrive.
    ASSERT_TRUE(WaitUntil([&] { return DataSearch::Running() <= runningBefore; }));
    EXPECT_EQ(calls->load(), callsAtDestruction);
}

namespace
{
// The two games as the stores install them, file names in capitals. Each gives its data folder.
const char* const kDaggerfallData[] = {"MAPS.BSA", "BLOCKS.BSA", "ARCH3D.BSA", "MIDI.BSA", "DAGGER.SND"};

// Writes the data under DF/DAGGER/ARENA2 with FALL.EXE in capitals beside it, plus an incomplete
// copy under DFCD. It returns the complete data folder.
std::string DaggerfallFromSteam(const std::string& common)
{
    const std::string game = common + "/The Elder Scrolls Daggerfall/DF/DAGGER";
    for (const char* name : kDaggerfallData)
        WriteFile(game + "/ARENA2/" + name);
    WriteFallExe(game + "/FALL.EXE", kFallMarkerOffset + 4);
    // The CD copy beside it lacks ARCH3D.BSA: never listed.
    for (const char* name : kDaggerfallData)
        if (std::string(name) != "ARCH3D.BSA")
            WriteFile(common + "/The Elder Scrolls Daggerfall/DF/DFCD/DAGGER/ARENA2/" + name);
    return game + "/ARENA2";
}

// Writes an install in the form the store cases use: data in ARENA2, FALL.EXE with the marker, and
// two other program files. It returns the data folder.
std::string DaggerfallFromGog(const std::string& install)
{
    for (const char* name : kDaggerfallData)
        WriteFile(install + "/ARENA2/" + name);
    WriteFallExe(install + "/FALL.EXE", kFallMarkerOffset + 4);
    WriteFile(install + "/DAGGER.EXE");
    WriteFile(install + "/DOSBOX/DOSBox.exe");
    return install + "/ARENA2";
}

// The data sit in a Game folder under the game's folder in common.
std::string DarkForcesFromSteam(const std::string& common)
{
    WriteCorvaneData(common + "/Dark Forces/Game");
    return common + "/Dark Forces/Game";
}

std::string DarkForcesFromGog(const std::string& install)
{
    WriteCorvaneData(install);
    return install;
}

// A Windows path as Steam writes it in a .vdf (backslashes escaped by VdfQuoted).
std::string VdfOld(const std::vector<std::string>& libraries)
{
    // The older layout: a LibraryFolders root with two statistics keys, then the libraries as
    // numbered keys counted from 1, each paired directly with its quoted path.
    std::string text = "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1690000000\"\n"
                       "\t\"ContentStatsID\"\t\t\"-4273656543585012123\"\n";
    for (std::size_t i = 0; i < libraries.size(); ++i)
        text += "\t\"" + std::to_string(i + 1) + "\"\t\t\"" + VdfQuoted(libraries[i]) + "\"\n";
    return text + "}\n";
}

// The inside of a YAML double-quoted value.
std::string YamlEscaped(const std::string& text)
{
    // Backslashes and double quotes get a backslash in front; for example, a"b becomes a\"b.
    std::string out;
    for (const char c : text)
    {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

// A store case returns the expected Brannox and Corvane data folders, and either list may be
// empty.
struct StoreCase
{
    const char* name;
    // Writes the home's files and the games; gives the expected Brannox and Corvane finds.
    std::function<std::pair<std::vector<std::string>, std::vector<std::string>>(const FakeHome&)> make;
};

// Keeps only the folders of the finds, since the store cases expect no particular Fall.exe state.
std::vector<std::string> FoldersFound(const FakeHome& h, EngineId game)
{
    std::vector<std::string> folders;
    for (const Found& found : h.Finds(game))
        folders.push_back(found.folder);
    return folders;
}
} // namespace

// Each place a store keeps a game, in the files that store writes; each game on a second disk or
// deep enough that only that place's own list leads the search there.
TEST(DataSearch, FindsTheGameWhereEachStoreKeepsIt)
{
    const StoreCase cases[] = {
        {"a Heroic prefix under ~/Games, walked first by ~/Games too shallow",
         [](const FakeHome& h)
         {
             const std::string prefix = h.home + "/Games/Heroic/Prefixes/Daggerfall";
             // The settings file names the prefix under the game's id. The data lie below its
             // drive_c, deeper than the ~/Games walk reaches on its own.
             WriteFile(h.configHome + "/heroic/GamesConfig/1234567890.json",
                       nlohmann::json{
                           {"1234567890", {{"winePrefix", prefix}, {"wineVersion", {{"type", "proton"}}}}}}
                           .dump(2));
             return std::make_pair(
                 std::vector<std::string>{DaggerfallFromGog(prefix + "/drive_c/GOG Games/Daggerfall")},
                 std::vector<std::string>{});
         }},
        {"Heroic's default prefix, itself one prefix",
         [](const FakeHome& h)
         {
             // No file names this prefix, so it is found by its place under
             // ~/Games/Heroic/Prefixes alone. The game sits deep inside its drive_c.
             const std::string prefix = h.home + "/Games/Heroic/Prefixes/default";
             return std::make_pair(
                 std::vector<std::string>{},
                 std::vector<std::string>{DarkForcesFromGog(
                     prefix + "/drive_c/Program Files (x86)/GOG Galaxy/Games/Dark Forces")});
         }},
        {"Heroic's defaultWinePrefixDir",
         [](const FakeHome& h)
         {
             // defaultWinePrefixDir names a folder of prefixes. The game is in another prefix of
             // that folder, not in the default prefix that the same settings name.
             WriteFile(h.configHome + "/heroic/config.json",
                       nlohmann::json{{"defaultSettings",
                                       {{"defaultInstallPath", h.home + "/Games/Heroic"},
                                        {"defaultWinePrefixDir", h.outside + "/HeroicPrefixes"},
                                        {"winePrefix", h.outside + "/HeroicPrefixes/default"}}},
                                      {"version", "v0"}}
                           .dump(2));
             return std::make_pair(
                 std::vector<std::string>{DaggerfallFromGog(
                     h.outside + "/HeroicPrefixes/Daggerfall/drive_c/GOG Games/Daggerfall")},
                 std::vector<std::string>{});
         }},
        {"Heroic's older defaultWinePrefix",
         [](const FakeHome& h)
         {
             // The older key defaultWinePrefix names a folder of prefixes in the same way.
             WriteFile(h.configHome + "/heroic/config.json",
                       nlohmann::json{{"defaultSettings", {{"defaultWinePrefix", h.outside + "/Prefixes"}}}}
                           .dump());
             return std::make_pair(std::vector<std::string>{},
                                   std::vector<std::string>{DarkForcesFromGog(
                                       h.outside + "/Prefixes/Dark Forces/drive_c/GOG Games/Dark Forces")});
         }},
        {"legendary's own installed.json, keyed by app name",
         [](const FakeHome& h)
         {
             // legendary's own list under the config home, keyed by app name, is a source of its
             // own.
             WriteFile(h.configHome + "/legendary/installed.json",
                       nlohmann::json{{"Daggerfall",
                                       {{"app_name", "Daggerfall"},
                                        {"install_path", h.outside + "/Legendary/Daggerfall"},
                                        {"executable", "DOSBOX/DOSBox.exe"},
                                        {"install_tags", nlohmann::json::array()}}}}
                           .dump(4));
             return std::make_pair(
                 std::vector<std::string>{DaggerfallFromGog(h.outside + "/Legendary/Daggerfall")},
                 std::vector<std::string>{});
         }},
        {"Heroic's GOG list, an installed array",
         [](const FakeHome& h)
         {
             // Heroic's GOG list holds installs in an "installed" array.
             WriteFile(h.configHome + "/heroic/gog_store/installed.json",
                       nlohmann::json{{"installed",
                                       {{{"appName", "1435829617"},
                                         {"install_path", h.outside + "/GOG Games/Dark Forces"},
                                         {"platform", "windows"}}}}}
                           .dump(2));
             return std::make_pair(std::vector<std::string>{}, std::vector<std::string>{DarkForcesFromGog(
                                                                   h.outside + "/GOG Games/Dark Forces")});
         }},
        {"a sideloaded DOS game, its executable in DOSBOX/",
         [](const FakeHome& h)
         {
             // The library names the DOSBOX folder inside the game, yet the expected find is
             // ARENA2 beside it, one level up from the named folder.
             const std::string game = h.outside + "/Sideload/Daggerfall";
             WriteFile(
                 h.configHome + "/heroic/sideload_apps/library.json",
                 nlohmann::json{
                     {"games",
                      {{{"app_name", "kDz3Nq"},
                        {"runner", "sideload"},
                        {"folder_name", game + "/DOSBOX"},
                        {"install", {{"executable", game + "/DOSBOX/DOSBox.exe"}, {"platform", "windows"}}},
                        {"is_installed", true}}}}}
                     .dump(2));
             return std::make_pair(std::vector<std::string>{DaggerfallFromGog(game)},
                                   std::vector<std::string>{});
         }},
        {"Proton prefixes and games of a second Steam library",
         [](const FakeHome& h)
         {
             // The second library's compatdata holds a prefix per game id, with its drive_c under
             // pfx. Its common folder holds the Corvane data.
             const std::string steam = h.dataHome + "/Steam";
             const std::string library = h.outside + "/SteamLibrary";
             WriteFile(steam + "/steamapps/libraryfolders.vdf", Vdf({steam, library}));
             return std::make_pair(
                 std::vector<std::string>{DaggerfallFromGog(
                     library +
                     "/steamapps/compatdata/2893412117/pfx/drive_c/Program Files (x86)/GOG Galaxy/Games/"
                     "Daggerfall")},
                 std::vector<std::string>{DarkForcesFromSteam(library + "/steamapps/common")});
         }},
        {"a bottle made with its own path: placeholder.yml",
         [](const FakeHome& h)
         {
             // placeholder.yml in Bottles' own folder names a bottle kept elsewhere, and the
             // bottle.yml there gives only a relative Path.
             const std::string bottle = h.outside + "/Bottles/Daggerfall";
             WriteFile(h.dataHome + "/bottles/bottles/Daggerfall/placeholder.yml", "Path: " + bottle + "\n");
             WriteFile(bottle + "/bottle.yml", "Name: Daggerfall\nPath: Daggerfall\n");
             return std::make_pair(
                 std::vector<std::string>{DaggerfallFromGog(bottle + "/drive_c/GOG Games/Daggerfall")},
                 std::vector<std::string>{});
         }},
        {"Bottles' custom_bottles_path",
         [](const FakeHome& h)
         {
             // custom_bottles_path moves all bottles, and the drive_c of the bottle named Games
             // under it holds the data.
             WriteFile(h.dataHome + "/bottles/data.yml",
                       "custom_bottles_path: " + h.outside + "/AllBottles\nnotifications: true\n");
             return std::make_pair(
                 std::vector<std::string>{},
                 std::vector<std::string>{DarkForcesFromGog(
                     h.outside +
                     "/AllBottles/Games/drive_c/Program Files (x86)/GOG Galaxy/Games/Dark Forces")});
         }},
        {"a Lutris game added by hand: an empty directory, the game file's exe",
         [](const FakeHome& h)
         {
             // The game's row has an empty directory, so only its game file can lead to the data.
             MakeLutrisDatabase(h.dataHome + "/lutris/pga.db", {});
             sqlite3* db = nullptr;
             sqlite3_open((h.dataHome + "/lutris/pga.db").c_str(), &db);
             sqlite3_exec(db, "INSERT INTO games (name, directory, installed) VALUES ('Daggerfall', '', 1)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
             // As PyYAML dumps it: the escaped letter, and the long double-quoted value folded.
             WriteFile(h.configHome + "/lutris/games/daggerfall-1702000000.yml",
                       "game:\n  exe: \"" + YamlEscaped(h.outside) +
                           "/Jeux/pr\\xE9fixe/The Elder Scrolls II\\\n    \\ Daggerfall/DOSBOX/DOSBox.exe\"\n"
                           "system: {}\nwine:\n  version: lutris-7.2-2-x86_64\n");
             // The exe value above is double-quoted and carries a \xE9 escape. It is folded with a
             // backslash at the line's end and an escaped space on the next line, so it reads back
             // as one path with one space. The expected find is the game folder above the folder
             // the exe sits in.
             return std::make_pair(std::vector<std::string>{DaggerfallFromGog(
                                       h.outside + "/Jeux/pr\xc3\xa9"
                                                   "fixe/The Elder Scrolls II Daggerfall")},
                                   std::vector<std::string>{});
         }},
        {"a Lutris game file's working_dir and prefix",
         [](const FakeHome& h)
         {
             // Game files under the data home are read too, not only those under the config home.
             // The data sit below the working_dir.
             WriteFile(h.dataHome + "/lutris/games/dark-forces-1702000001.yml",
                       "game:\n  prefix: " + h.outside + "/lutris/dark-forces\n  working_dir: " + h.outside +
                           "/lutris/dark-forces/drive_c/GOG Games/Dark Forces\n");
             return std::make_pair(std::vector<std::string>{},
                                   std::vector<std::string>{DarkForcesFromGog(
                                       h.outside + "/lutris/dark-forces/drive_c/GOG Games/Dark Forces")});
         }},
        {"Windows Steam inside a Wine prefix, with a library on another drive",
         [](const FakeHome& h)
         {
             // Steam for Windows inside the prefix lists its libraries as Windows paths. The
             // dosdevices links map C: to drive_c through a relative link and D: to the second
             // disk, so D:\SteamLibrary is found under outside/windisk.
             const std::string steam = h.home + "/.wine/drive_c/Program Files (x86)/Steam";
             WriteFile(steam + "/steamapps/libraryfolders.vdf",
                       Vdf({"C:\\Program Files (x86)\\Steam", "D:\\SteamLibrary"}));
             MakeFolder(h.home + "/.wine/dosdevices");
             fs::create_directory_symlink("../drive_c", h.home + "/.wine/dosdevices/c:");
             fs::create_directory_symlink(h.outside + "/windisk", h.home + "/.wine/dosdevices/d:");
             fs::create_directory_symlink("/", h.home + "/.wine/dosdevices/z:");
             return std::make_pair(std::vector<std::string>{DaggerfallFromSteam(steam + "/steamapps/common")},
                                   std::vector<std::string>{DarkForcesFromSteam(
                                       h.outside + "/windisk/SteamLibrary/steamapps/common")});
         }},
        {"an old client's SteamApps and older libraryfolders.vdf",
         [](const FakeHome& h)
         {
             const std::string steam = h.home + "/.local/share/Steam";
             // An old client's SteamApps folder, capitalized both in the list's place and in the
             // library's common folder, with the older list layout.
             WriteFile(steam + "/SteamApps/libraryfolders.vdf", VdfOld({h.outside + "/Old Library"}));
             return std::make_pair(
                 std::vector<std::string>{},
                 std::vector<std::string>{DarkForcesFromSteam(h.outside + "/Old Library/SteamApps/common")});
         }},
        {"a library named only by config.vdf",
         [](const FakeHome& h)
         {
             const std::string steam = h.home + "/.local/share/Steam";
             // The list names only the install itself, so the second library appears in config.vdf
             // alone.
             WriteFile(steam + "/steamapps/libraryfolders.vdf", Vdf({steam}));
             WriteFile(steam + "/config/config.vdf",
                       "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{"
                       "\n\t\t\t\"Steam\"\n\t\t\t{\n"
                       "\t\t\t\t\"AutoUpdateWindowEnabled\"\t\t\"0\"\n\t\t\t\t\"BaseInstallFolder_1\"\t\t\"" +
                           VdfQuoted(h.outside + "/Lost Library") + "\"\n\t\t\t}\n\t\t}\n\t}\n}\n");
             return std::make_pair(
                 std::vector<std::string>{DaggerfallFromSteam(h.outside + "/Lost Library/steamapps/common")},
                 std::vector<std::string>{});
         }},
        {"Debian's steam package: ~/.steam/debian-installation",
         [](const FakeHome& h)
         {
             const std::string steam = h.home + "/.steam/debian-installation";
             // The install under .steam/debian-installation is read like the native one, its
             // second library included.
             WriteFile(steam + "/steamapps/libraryfolders.vdf", Vdf({steam, h.outside + "/DebianLibrary"}));
             return std::make_pair(std::vector<std::string>{},
                                   std::vector<std::string>{
                                       DarkForcesFromSteam(h.outside + "/DebianLibrary/steamapps/common")});
         }},
    };
    for (const StoreCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own home, and both engines are searched, so a case's empty list also
        // checks that nothing stray is found for the other engine.
        FakeHome h;
        const auto [brannox, corvane] = c.make(h);
        EXPECT_EQ(FoldersFound(h, ENGINE_BRANNOX), brannox);
        EXPECT_EQ(FoldersFound(h, ENGINE_CORVANE), corvane);
    }
}

TEST(SteamLibraryFolders, ConfigVdfNamesLibrariesInBaseInstallFolders)
{
    const std::atomic<bool> never{false};
    // The reader keeps keys of the form BaseInstallFolder_ followed by digits, matched in any
    // case, at any depth under an InstallConfigStore root. A Windows path's escaped backslash
    // comes back single, and a repeated folder is kept once.
    const struct
    {
        const char* name;
        std::string text;
        std::vector<std::string> folders;
    } cases[] = {
        {"as Steam writes it",
         "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n"
         "\t\t\t\t\"BaseInstallFolder_1\"\t\t\"/mnt/a\"\n\t\t\t\t\"BaseInstallFolder_2\"\t\t\"D:\\\\Games\"\n"
         "\t\t\t\t\"CompatToolMapping\"\n\t\t\t\t{\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n",
         {"/mnt/a", "D:\\Games"}},
        {"any case", "\"installconfigstore\" { \"baseinstallfolder_3\" \"/x\" }", {"/x"}},
        {"not a numbered folder",
         "\"InstallConfigStore\" { \"BaseInstallFolder_\" \"/a\" \"BaseInstallFolder_x\" \"/b\" "
         "\"BaseInstallFolder\" \"/c\" }",
         {}},
        {"another root key", "\"UserLocalConfigStore\" { \"BaseInstallFolder_1\" \"/x\" }", {}},
        {"the same library twice",
         "\"InstallConfigStore\" { \"BaseInstallFolder_1\" \"/x\" \"BaseInstallFolder_2\" \"/x\" }",
         {"/x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSteamConfigLibraries(c.text, never), c.folders) << c.name;
}

// The place finders' path helpers in Linux's form: "/" is the root of all and kept, a trailing
// '/' goes, and names differing in case are two roots.
TEST(SearchRoots, PathsInLinuxForm)
{
    EXPECT_EQ(places::Join("/", "Games"), "/Games");
    EXPECT_EQ(places::Join("/home/u/", ".local/share"), "/home/u/.local/share");
    // "/" is kept, while any other trailing separators go.
    EXPECT_EQ(places::TrimTrailingSeparators("/"), "/");
    EXPECT_EQ(places::TrimTrailingSeparators("/home/u//"), "/home/u");
    // Parent drops a trailing separator before cutting, so "/games/Doom/" gives "/games". The
    // root's parent and a bare name's parent are both "".
    const struct
    {
        const char* path;
        const char* parent;
    } cases[] = {
        {"/games/Doom/doom.exe", "/games/Doom"},
        {"/games/Doom/", "/games"},
        {"/doom.exe", "/"},
        {"/", ""},
        {"doom.exe", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(places::Parent(c.path), c.parent) << c.path;

    places::RootList roots;
    // "/games/" trims to "/games", which is already present, so it adds no second root. "/Games"
    // differs in case and is added as the second root.
    roots.Add("/games", 5, PlaceKind::GamesFolder);
    roots.Add("/games/", 5, PlaceKind::Heroic);
    roots.Add("/Games", 5, PlaceKind::GamesFolder);
    ASSERT_EQ(roots.roots.size(), 2u);
    EXPECT_EQ(roots.roots[1].path, "/Games");
}
