// The launch-details report over a real launcher folder: the facts a bug report needs are in it.
#include "launch/launch_details.h"

#include "engines/ids.h"
#include "launch/data_status.h"
#include "settings/brannox_settings.h"
#include "settings/corvane_settings.h"
#include "support/launcher_state.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <string>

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
} // namespace
