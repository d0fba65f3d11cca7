// The installation checks on Windows: the shared check code on real files, with the paths in the
// messages as the system writes them (backslashes, the data path unchanged) and names matched
// ignoring case, and the audio check without OpenAL32.dll.
#include "launch/checks.h"

#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include "fakes/fake_platform.h"
#include "support/expected_texts.h"
#include "windows/windows_temp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace test_support;
using windows_test::TempFolder;
using windows_test::WriteFile;

namespace
{
// Daggerfall 213's Fall.exe: "Ruby" at the marker offset.
void WriteFallExe(const std::string& path)
{
    std::string bytes(1796142, '\0');
    bytes.replace(1796138, 4, "Ruby");
    WriteFile(path, bytes);
}

class WindowsChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedBrannox = brannoxSettings;
        savedCorvane = corvaneSettings;
        fake.recordErrorBoxes = true;
    }
    void TearDown() override
    {
        brannoxSettings = savedBrannox;
        corvaneSettings = savedCorvane;
    }

    BrannoxSettings savedBrannox;
    CorvaneSettings savedCorvane;
    FakePlatform fake;
    ScopedPlatform scoped{fake};
    TempFolder dir;
};
} // namespace

TEST_F(WindowsChecks, DataFilesInAnyCasePassAndTheFirstMissingOneIsNamedWithBackslashes)
{
    struct Case
    {
        const char* what;
        EngineId engine;
        std::vector<std::string> files; // below the data folder
        std::string dataPath;           // relative to the test folder; "" is the folder itself
        std::string shownMissing;       // relative to the test folder; "" when the check passes
        std::string missingName;
    };
    const std::vector<Case> cases = {
        {"Brannox, names in lower case",
         ENGINE_BRANNOX,
         {"maps.bsa", "blocks.bsa", "arch3d.bsa", "midi.bsa", "dagger.snd"},
         "ARENA2",
         "",
         ""},
        {"Brannox, MAPS.BSA missing",
         ENGINE_BRANNOX,
         {"BLOCKS.BSA"},
         "ARENA2",
         "ARENA2\\MAPS.BSA",
         "MAPS.BSA"},
        {"Brannox, the last file missing",
         ENGINE_BRANNOX,
         {"MAPS.BSA", "BLOCKS.BSA", "ARCH3D.BSA", "MIDI.BSA"},
         "ARENA2",
         "ARENA2\\DAGGER.SND",
         "DAGGER.SND"},
        {"Corvane, the briefing in a lower-case folder",
         ENGINE_CORVANE,
         {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB", "SPRITES.GOB", "lfd\\brief1.lfd"},
         "DARK",
         "",
         ""},
        {"Corvane, the briefing missing",
         ENGINE_CORVANE,
         {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB", "SPRITES.GOB"},
         "DARK",
         "DARK\\LFD\\BRIEF1.LFD",
         "BRIEF1.LFD"},
        {"Corvane, a trailing separator is kept",
         ENGINE_CORVANE,
         {"SOUNDS.GOB"},
         "DARK\\",
         "DARK\\\\DARK.GOB",
         "DARK.GOB"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string data = folder / c.dataPath;
        std::string bare = data;
        while (bare.back() == '\\')
            bare.pop_back();
        for (const std::string& file : c.files)
            WriteFile(bare + "\\" + file);
        if (c.engine == ENGINE_BRANNOX)
            ASSERT_TRUE(StoreFieldText(brannoxSettings.dataPath, data));
        else
            ASSERT_TRUE(StoreFieldText(corvaneSettings.dataPath, data));
        const CheckResult result = CheckDataFiles(c.engine);

        EXPECT_EQ(result.passed, c.shownMissing.empty());
        if (c.shownMissing.empty())
            EXPECT_EQ(result.message, "");
        else
            EXPECT_EQ(result.message, MissingFileMessage(c.missingName, folder / c.shownMissing));
    }
}

TEST_F(WindowsChecks, TheDefaultDataPathIsARealWindowsPath)
{
    brannoxSettings = DefaultBrannoxSettings();
    ASSERT_EQ(GetFileAttributesA("C:\\Dagger"), INVALID_FILE_ATTRIBUTES)
        << "C:\\Dagger exists on this system";
    EXPECT_EQ(CheckDataFiles(ENGINE_BRANNOX).message,
              MissingFileMessage("MAPS.BSA", "C:\\Dagger\\Arena2\\MAPS.BSA"));
    EXPECT_EQ(CheckFallVersion().message, MissingFallExeMessage("C:\\Dagger\\Fall.exe"));
}

TEST_F(WindowsChecks, FallExeBesideTheDataFolderIsFoundInAnyCase)
{
    WriteFallExe(dir / "DAGGER\\FALL.EXE");
    ASSERT_TRUE(StoreFieldText(brannoxSettings.dataPath, dir / "DAGGER\\ARENA2"));
    EXPECT_TRUE(CheckFallVersion().passed);
}

// No OpenAL32.dll beside the tests, in the system folders or on PATH: the check fails with the
// device message, as it does for a player without the OpenAL runtime.
TEST_F(WindowsChecks, WithoutOpenAl32DllTheAudioCheckFailsWithTheDeviceMessage)
{
    ASSERT_EQ(LoadLibraryA("OpenAL32.dll"), nullptr) << "OpenAL32.dll is installed here";
    EXPECT_EQ(CheckOpenAL().Result().message, kDeviceMessage);
}
