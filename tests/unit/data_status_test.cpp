// The data-folder status over a table of folders: each row checks the words that matter.
#include "launch/data_status.h"

#include "engines/ids.h"
#include "support/byte_files.h"
#include "support/launcher_state.h"
#include "support/privileges.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using namespace test_support;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// One case of the table: engine picks which game's files are checked, damage (when not null)
// alters the complete installation before inspection, and the status text must contain every
// string in says and none of those in doesNotSay.
struct Row
{
    const char* name;
    int engine;
    std::function<void(const TempFolder&)> damage; // applied to a complete installation
    std::string dataPath;                          // relative to the temp folder; "" = an empty path
    std::vector<std::string> says;
    std::vector<std::string> doesNotSay;
};
} // namespace

// Each row gets its own temporary folder and a fresh installation, so damage done by one row never
// reaches the next.
TEST(DataStatus, NamesEveryProblemOfTheFolder)
{
    // The part both engines' success lines share, as in "The Daggerfall data was found in" and
    // "The Dark Forces data was found in"; rows that report any problem must not contain it.
    const std::string found = "data was found";
    const std::vector<Row> rows = {
        {"Brannox all present",
         ENGINE_BRANNOX,
         nullptr,
         "DAGGER/ARENA2",
         {"The Daggerfall data was found in"},
         {"Missing"}},
        {"Corvane all present",
         ENGINE_CORVANE,
         nullptr,
         "DARK",
         {"The Dark Forces data was found in"},
         {"Missing"}},
        {"one file missing",
         ENGINE_BRANNOX,
         [](const TempFolder& t) { fs::remove(t / "DAGGER/ARENA2/MIDI.BSA"); },
         "DAGGER/ARENA2",
         {"1 problem:", "Missing MIDI.BSA"},
         {"MAPS.BSA", found}},
        {"several missing",
         ENGINE_BRANNOX,
         [](const TempFolder& t)
         {
             // Two files go from the data folder and Fall.exe from its parent DAGGER, so the three
             // problems are counted together as "3 problems:" (plural), where the single removal
             // above gives "1 problem:".
             fs::remove(t / "DAGGER/ARENA2/MAPS.BSA");
             fs::remove(t / "DAGGER/ARENA2/DAGGER.SND");
             fs::remove(t / "DAGGER/Fall.exe");
         },
         "DAGGER/ARENA2",
         {"3 problems:", "Missing MAPS.BSA", "Missing DAGGER.SND", "Fall.exe was not found"},
         {"BLOCKS.BSA", found}},
        {"case variants are found",
         ENGINE_CORVANE,
         [](const TempFolder& t)
         {
             fs::rename(t / "DARK/DARK.GOB", t / "DARK/dark.gob");
             fs::rename(t / "DARK/LFD", t / "DARK/lfd");
             fs::rename(t / "DARK/lfd/BRIEF1.LFD", t / "DARK/lfd/Brief1.lfd");
         },
         "DARK",
         {found},
         {"Missing"}},
        {"briefing missing",
         ENGINE_CORVANE,
         [](const TempFolder& t) { fs::remove(t / "DARK/LFD/BRIEF1.LFD"); },
         "DARK",
         {"Missing LFD/BRIEF1.LFD"},
         {found}},
        {"a FIFO in a file's place",
         ENGINE_CORVANE,
         [](const TempFolder& t)
         {
             // A FIFO takes the file's name, yet the status reports the file as missing, because
             // only regular files count as found.
             fs::remove(t / "DARK/SPRITES.GOB");
             MakeFifo(t / "DARK/SPRITES.GOB");
         },
         "DARK",
         {"Missing SPRITES.GOB"},
         {found}},
        {"Fall.exe too short",
         ENGINE_BRANNOX,
         [](const TempFolder& t) { WriteFallExe(t / "DAGGER/Fall.exe", kFallMarkerOffset + 2); },
         "DAGGER/ARENA2",
         {"is not version 213"},
         {found}},
        {"one marker byte wrong",
         ENGINE_BRANNOX,
         [](const TempFolder& t) { WriteFallExe(t / "DAGGER/Fall.exe", kFallMarkerOffset + 4, "Rubx"); },
         "DAGGER/ARENA2",
         {"is not version 213"},
         {found}},
        {"a missing folder", ENGINE_CORVANE, nullptr, "NOWHERE", {"does not exist"}, {"Missing", found}},
        {"a file as the folder",
         ENGINE_CORVANE,
         nullptr,
         "DARK/DARK.GOB",
         {"is a file, not a folder"},
         {found}},
        {"a missing data folder still checks Fall.exe",
         ENGINE_BRANNOX,
         nullptr,
         "DAGGER/NOWHERE",
         {"does not exist"},
         {"Fall.exe", found}},
    };
    // The last row shows that Fall.exe is checked beside a data folder that does not exist: with
    // the complete installation it is not mentioned at all.
    for (const Row& row : rows)
    {
        // Failures inside the loop carry the row's name, since all rows share one test.
        SCOPED_TRACE(row.name);
        TempFolder temp;
        // Rows of both engines use the same installation, one under DAGGER and one under DARK.
        WriteGameData(temp.Path());
        if (row.damage)
            row.damage(temp);
        const std::string path = temp / row.dataPath;
        // The same engine and path go to both calls; the description only words what the
        // inspection found.
        const std::string text = DescribeDataStatus(row.engine, path, InspectDataFolder(row.engine, path));
        for (const std::string& words : row.says)
            EXPECT_THAT(text, HasSubstr(words));
        for (const std::string& words : row.doesNotSay)
            EXPECT_THAT(text, Not(HasSubstr(words)));
    }
}

// No row in the table uses the empty path; this test checks it on its own, together with a folder
// the process may not list.
TEST(DataStatus, EmptyPathAndUnreadableFolder)
{
    // An empty path is reported as unset, not as a folder that does not exist.
    EXPECT_THAT(DescribeDataStatus(ENGINE_BRANNOX, "", InspectDataFolder(ENGINE_BRANNOX, "")),
                HasSubstr("No data folder is set"));

    TempFolder temp;
    WriteGameData(temp.Path());
    ::chmod((temp / "DARK").c_str(), 0700); // the unprivileged user may not list it
    const std::string path = temp / "DARK";
    // Only the lambda runs as the unprivileged user, so the folder made by the test's own user
    // with mode 0700 cannot be listed there.
    const std::string text = RunAsNobody(
        [&] { return DescribeDataStatus(ENGINE_CORVANE, path, InspectDataFolder(ENGINE_CORVANE, path)); });
    // The system's error text follows in parentheses.
    EXPECT_THAT(text, HasSubstr("cannot be read (Permission denied)"));
    EXPECT_THAT(text, Not(HasSubstr("was found")));
}
