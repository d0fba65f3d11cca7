// The launch-details report over a real launcher folder: the facts a bug report needs are in it.
#include "launch/launch_details.h"

#include "engines/ids.h"
#include "launch/data_status.h"
#include "settings/brannox_settings.h"
#include "settings/corvane_settings.h"
#include "support/launcher_state.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <wx/string.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace test_support;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
class LaunchDetailsReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldBrannoxPath = brannoxSettingsPath;
        oldCorvanePath = corvaneSettingsPath;
        brannoxSettingsPath = launcher / "Brannox/Brannox.set";
        corvaneSettingsPath = launcher / "Corvane/Corvane.set";
    }
    void TearDown() override
    {
        brannoxSettingsPath = oldBrannoxPath;
        corvaneSettingsPath = oldCorvanePath;
    }

    // The report as the frame makes it, data-folder statuses included.
    std::string Report(int engine)
    {
        LaunchDetails details = CollectLaunchDetails("9.8.7", launcher.Path(), launcher.Path(), engine);
        for (LaunchDetails::DataFolder& folder : details.dataFolders)
            if (folder.checked)
                folder.status = DescribeDataStatus(folder.engine, folder.path,
                                                   InspectDataFolder(folder.engine, folder.path));
        return FormatLaunchDetails(details);
    }

    TempFolder launcher;
    TempFolder games;
    SettingsGuard settings;
    EnvGuard path{"PATH", ""};
    EnvGuard audio{"ALSOFT_DRIVERS", "null"};
    std::string oldBrannoxPath;
    std::string oldCorvanePath;
};

TEST_F(LaunchDetailsReport, NamesVersionFoldersEngineFileAndSettingsFiles)
{
    WriteGameData(games.Path());
    WriteEngine(launcher / "brannox", "brannox");
    WriteFile(launcher / "Brannox/Brannox.set", std::string(528, '\0'));
    SetBrannoxDataPath(games / "DAGGER/ARENA2");
    SetCorvaneDataPath(games / "DARK");

    const std::string text = Report(ENGINE_BRANNOX);
    EXPECT_THAT(text, HasSubstr("9.8.7"));
    EXPECT_THAT(text, HasSubstr("Launcher folder: " + launcher.Path() + "\n"));
    EXPECT_THAT(text, HasSubstr("Selected engine: Brannox\n"));
    EXPECT_THAT(text, HasSubstr("Engine file: " + (launcher / "brannox") + "\n"));
    EXPECT_THAT(text, HasSubstr("Brannox data folder: " + (games / "DAGGER/ARENA2") + "\n"));
    EXPECT_THAT(text, HasSubstr("Corvane data folder: " + (games / "DARK") + "\n"));
    EXPECT_THAT(text,
                HasSubstr("Settings file: " + (launcher / "Brannox/Brannox.set") + ", 528 bytes, modified "));
    EXPECT_THAT(text, HasSubstr("Settings file: " + (launcher / "Corvane/Corvane.set") + " missing ("));
    // OpenAL Soft's null driver opens, and its device has a name.
    EXPECT_THAT(text, HasSubstr("Audio device: "));
    EXPECT_THAT(text, Not(HasSubstr("Audio device: none")));
}

TEST_F(LaunchDetailsReport, NamesThePlacesLookedInAndTheMissingDataFiles)
{
    SetBrannoxDataPath(games / "nothing here");
    SetCorvaneDataPath(games.Path());
    WriteFile(games / "SOUNDS.GOB");

    const std::string text = Report(ENGINE_CORVANE);
    EXPECT_THAT(text, HasSubstr("Selected engine: Corvane\n"));
    EXPECT_THAT(text, HasSubstr("corvane not found"));
    EXPECT_THAT(text, HasSubstr("  " + (launcher / "corvane") + "\n"));
    EXPECT_THAT(text, HasSubstr("  ./corvane\n"));
    // The status lines of each data folder follow it.
    EXPECT_THAT(text, HasSubstr("DARK.GOB"));
    EXPECT_THAT(text, Not(HasSubstr("SOUNDS.GOB")));
    EXPECT_THAT(text, HasSubstr("Brannox data folder: " + (games / "nothing here") + "\n  "));
}

// Each path is converted on its own: one that is not UTF-8 is escaped and leaves its neighbours as
// they are, and a newline in a folder name cannot start a line of its own.
TEST_F(LaunchDetailsReport, WritesEachPathOnItsOwnAndEscapesWhatIsNotText)
{
    const std::string latin1 = games / "caf\xe9";
    const std::string utf8 = games / "jos\xc3\xa9";
    const std::string twoLines = games / "x\nSelected engine: Corvane";
    fs::create_directories(utf8); // the other is missing, so its status names it
    SetBrannoxDataPath(latin1);
    SetCorvaneDataPath(utf8);
    ASSERT_TRUE(StoreFieldText(brannoxSettings.modPath, twoLines));

    const std::string text = Report(ENGINE_BRANNOX);
    EXPECT_THAT(text, HasSubstr("Brannox data folder: " + games.Path() + "/caf\\xe9\n"));
    EXPECT_THAT(text, HasSubstr("Corvane data folder: " + utf8 + "\n"));
    EXPECT_THAT(text, HasSubstr("Brannox mod folder: " + games.Path() + "/x\\nSelected engine: Corvane\n"));
    // The status lines name the folder the same way.
    EXPECT_THAT(text, HasSubstr("does not exist: " + games.Path() + "/caf\\xe9\n"));
    std::istringstream lines(text);
    std::string line;
    int selected = 0;
    while (std::getline(lines, line))
    {
        selected += line.rfind("Selected engine:", 0) == 0;
        EXPECT_FALSE(wxString::FromUTF8(line.data(), line.size()).empty()) << "not UTF-8: " << line;
    }
    EXPECT_EQ(selected, 1);
}

// A copy made before the look-ups answered says so for each of them.
TEST_F(LaunchDetailsReport, SaysWhatWasNotLookedUp)
{
    LaunchDetails details = SnapshotLaunchDetails("9.8.7", launcher.Path(), ENGINE_BRANNOX);
    const std::string text = FormatLaunchDetails(details);
    EXPECT_THAT(text, HasSubstr("Engine file: brannox (not looked up: "));
    EXPECT_THAT(text, HasSubstr("Audio device: (not looked up: "));
    EXPECT_THAT(text,
                HasSubstr("Settings file: " + (launcher / "Brannox/Brannox.set") + " (not looked up: "));
    EXPECT_THAT(text, Not(HasSubstr("missing")));
}
} // namespace
