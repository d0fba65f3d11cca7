// The installation checks over real files in temporary folders: lookup, messages, the version marker.
#include "launch/checks.h"

#include "fakes/fake_platform.h"
#include "support/expected_texts.h"
#include "support/launcher_state.h"
#include "support/privileges.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace test_support;
namespace fs = std::filesystem;

namespace
{
// A temp folder, the records restored afterwards, and every error box recorded: a check shows none.
class LaunchChecks : public ::testing::Test
{
protected:
    // Members are built in declaration order, so fake exists before platformGuard installs it, and
    // it is destroyed only after platformGuard has taken it out again. recordErrorBoxes is
    // switched on in the body, before any test code runs.
    LaunchChecks() : platformGuard(fake) { fake.recordErrorBoxes = true; }

    // Runs one check and returns its message, or "" when it passed.
    std::string Outcome(const std::function<CheckResult()>& check)
    {
        // Cleared first so that only the boxes shown by this one check are counted, not boxes left
        // from an earlier call in the same test.
        fake.errorBoxes.clear();
        const CheckResult result = check();
        EXPECT_TRUE(fake.errorBoxes.empty());
        // A check's result keeps one rule: it passed exactly when its message is empty. Comparing
        // the returned text with "" therefore tests the verdict and the wording at once.
        EXPECT_EQ(result.passed, result.message.empty());
        return result.message;
    }

    // temp is declared first, so it is removed last, after the guards below have undone their
    // changes.
    TempFolder temp;
    SettingsGuard settingsGuard;
    FakePlatform fake;
    ScopedPlatform platformGuard;
};
} // namespace

TEST(GameFolder, IsTheDataFolderParentWithItsSeparator)
{
    // The rows fix the rule. Trailing separators are dropped, then everything after the last
    // remaining separator goes, and that separator is kept. For example, "/games/DAGGER/ARENA2///"
    // becomes "/games/DAGGER/ARENA2" and then "/games/DAGGER/". A path made only of separators,
    // such as "///", keeps a single "/".
    const struct
    {
        const char* dataPath;
        const char* gameFolder;
    } cases[] = {
        {"/games/DAGGER/ARENA2", "/games/DAGGER/"},
        {"/games/DAGGER/ARENA2/", "/games/DAGGER/"},   // a trailing separator is ignored
        {"/games/DAGGER/ARENA2///", "/games/DAGGER/"}, // however many
        {"/games/DAGGER/ARENA", "/games/DAGGER/"},     // not a fixed number of characters
        {"/games//ARENA2", "/games//"},
        {"DAGGER/ARENA2", "DAGGER/"},
        {"/ARENA2", "/"},
        {"ARENA2", ""}, // no separator: Fall.exe is looked for in the current directory
        {"", ""},
        {"/", "/"},
        {"///", "/"},
    };
    // The data path is printed in brackets so that an empty one is still visible in a failure.
    for (const auto& c : cases)
        EXPECT_EQ(GameFolderOf(c.dataPath), c.gameFolder) << "data path [" << c.dataPath << "]";
}

TEST_F(LaunchChecks, FileChecksNameThePathBuiltFromTheDataPath)
{
    // The Brannox data folder sits two levels deep, so its game folder is temp/DAGGER; the Corvane
    // one is a single level deep.
    const std::string dagger = temp / "DAGGER/ARENA2";
    const std::string dark = temp / "DARK";
    // The table pins three rules. First, the lookup ignores case ("arch3d.bsa" satisfies
    // "ARCH3D.BSA"), and a trailing separator does not stop it. Yet the message joins the data
    // path and the name as given, so "ARENA2/" shows "ARENA2//MIDI.BSA". Second, a FIFO or a
    // folder at the file's name counts as missing. Third, an empty data path makes the message
    // name "/DAGGER.SND", and Latin-1 bytes in the path pass through unchanged.
    const struct
    {
        const char* name;
        std::function<void()> make;
        std::string dataPath;
        std::function<CheckResult()> check;
        std::string message; // "" when the check passes
    } cases[] = {
        {"present", [&] { WriteFile(dagger + "/MAPS.BSA"); }, dagger,
         [] { return CheckBrannoxFile("MAPS.BSA"); }, ""},
        {"missing", [&] { WriteFile(dagger + "/BLOCKS.BSA"); }, dagger,
         [] { return CheckBrannoxFile("MAPS.BSA"); }, MissingFileMessage("MAPS.BSA", dagger + "/MAPS.BSA")},
        {"present in another case", [&] { WriteFile(dagger + "/arch3d.bsa"); }, dagger,
         [] { return CheckBrannoxFile("ARCH3D.BSA"); }, ""},
        {"trailing separator doubled in the message", [&] { MakeFolder(dagger); }, dagger + "/",
         [] { return CheckBrannoxFile("MIDI.BSA"); }, MissingFileMessage("MIDI.BSA", dagger + "//MIDI.BSA")},
        {"trailing separator still finds the file", [&] { WriteFile(dagger + "/MIDI.BSA"); }, dagger + "/",
         [] { return CheckBrannoxFile("MIDI.BSA"); }, ""},
        {"data folder named in Latin-1 bytes", [&] { WriteFile(temp / "caf\xe9/MAPS.BSA"); },
         temp / "caf\xe9", [] { return CheckBrannoxFile("MAPS.BSA"); }, ""},
        {"Latin-1 bytes kept in the message", [&] { MakeFolder(temp / "caf\xe9"); }, temp / "caf\xe9",
         [] { return CheckBrannoxFile("MAPS.BSA"); },
         MissingFileMessage("MAPS.BSA", temp / "caf\xe9/MAPS.BSA")},
        {"data folder missing", [] {}, temp / "nowhere", [] { return CheckBrannoxFile("MAPS.BSA"); },
         MissingFileMessage("MAPS.BSA", temp / "nowhere/MAPS.BSA")},
        {"data folder is a file", [&] { WriteFile(temp / "plain"); }, temp / "plain",
         [] { return CheckBrannoxFile("MAPS.BSA"); },
         MissingFileMessage("MAPS.BSA", temp / "plain/MAPS.BSA")},
        {"empty data path is the root", [] {}, "", [] { return CheckBrannoxFile("DAGGER.SND"); },
         MissingFileMessage("DAGGER.SND", "/DAGGER.SND")},
        {"a FIFO in the file's place",
         [&]
         {
             // The FIFO needs its folder first. Although it carries the exact name, the expected
             // message treats it as absent.
             MakeFolder(dagger);
             MakeFifo(dagger + "/MAPS.BSA");
         },
         dagger, [] { return CheckBrannoxFile("MAPS.BSA"); },
         MissingFileMessage("MAPS.BSA", dagger + "/MAPS.BSA")},
        {"a folder in the file's place", [&] { MakeFolder(dagger + "/MAPS.BSA"); }, dagger,
         [] { return CheckBrannoxFile("MAPS.BSA"); }, MissingFileMessage("MAPS.BSA", dagger + "/MAPS.BSA")},
        {"Corvane present", [&] { WriteFile(dark + "/DARK.GOB"); }, dark,
         [] { return CheckCorvaneFile("DARK.GOB"); }, ""},
        {"Corvane missing", [&] { WriteFile(dark + "/DARK.GOB"); }, dark,
         [] { return CheckCorvaneFile("SPRITES.GOB"); },
         MissingFileMessage("SPRITES.GOB", dark + "/SPRITES.GOB")},
        {"Corvane trailing separator", [&] { MakeFolder(dark); }, dark + "/",
         [] { return CheckCorvaneFile("DARK.GOB"); }, MissingFileMessage("DARK.GOB", dark + "//DARK.GOB")},
        {"briefing in LFD", [&] { WriteFile(dark + "/LFD/BRIEF1.LFD"); }, dark,
         [] { return CheckCorvaneBriefing(); }, ""},
        {"briefing in lower case", [&] { WriteFile(dark + "/lfd/Brief1.lfd"); }, dark,
         [] { return CheckCorvaneBriefing(); }, ""},
        {"briefing only directly in the data folder", [&] { WriteFile(dark + "/BRIEF1.LFD"); }, dark,
         [] { return CheckCorvaneBriefing(); }, MissingFileMessage("BRIEF1.LFD", dark + "/LFD/BRIEF1.LFD")},
        {"briefing with a trailing separator", [&] { MakeFolder(dark); }, dark + "/",
         [] { return CheckCorvaneBriefing(); }, MissingFileMessage("BRIEF1.LFD", dark + "//LFD/BRIEF1.LFD")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All three trees are removed before each row, so a file left by an earlier row cannot
        // satisfy a later one. Without this, "present" would leave MAPS.BSA behind and "missing"
        // would pass.
        fs::remove_all(temp / "DAGGER");
        fs::remove_all(temp / "DARK");
        fs::remove_all(temp / "caf\xe9");
        c.make();
        // Both data paths get the row's path, so the row's check reads it whether it is a Brannox
        // or a Corvane check, and the table need not say which.
        SetBrannoxDataPath(c.dataPath);
        SetCorvaneDataPath(c.dataPath);
        // Outcome also fails the row if a box appeared or if the verdict disagreed with the
        // message.
        EXPECT_EQ(Outcome(c.check), c.message);
    }
}

TEST_F(LaunchChecks, FallVersionLooksInTheDataFolderParent)
{
    // Fall.exe is looked for in the game folder, the parent of the data folder, so that is the
    // path the "cannot find" message names.
    const std::string game = temp / "DAGGER";
    const std::string data = game + "/ARENA2";
    const std::string cannotFind = MissingFallExeMessage(game + "/Fall.exe");
    // WriteFallExe places a four-byte marker at kFallMarkerOffset. A size of kFallMarkerOffset + 4
    // ends exactly after it, and + 3 cuts off its last byte. The marker is compared byte for byte
    // with case ("ruby" and "RubY" fail), while the file name is not ("FALL.EXE" passes). A short,
    // empty or wrong file gives the version message. An absent file, a folder or a FIFO gives the
    // "cannot find" message, and the last row writes no Fall.exe at all.
    const struct
    {
        const char* name;
        std::function<void()> make;
        std::string dataPath;
        std::string message;
    } cases[] = {
        {"marker at the end of the file", [&] { WriteFallExe(game + "/Fall.exe", kFallMarkerOffset + 4); },
         data, ""},
        {"marker in a longer file", [&] { WriteFallExe(game + "/Fall.exe", kFallMarkerOffset + 70000); },
         data, ""},
        {"first byte wrong", [&] { WriteFallExe(game + "/Fall.exe", kFallMarkerOffset + 4, "ruby"); }, data,
         kVersionMessage},
        {"last byte wrong", [&] { WriteFallExe(game + "/Fall.exe", kFallMarkerOffset + 4, "RubY"); }, data,
         kVersionMessage},
        {"all bytes wrong", [&] { WriteFallExe(game + "/Fall.exe", kFallMarkerOffset + 4, "XXXX"); }, data,
         kVersionMessage},
        {"file ends before the fourth byte", [&] { WriteFallExe(game + "/Fall.exe", kFallMarkerOffset + 3); },
         data, kVersionMessage},
        {"file ends before the marker", [&] { WriteFallExe(game + "/Fall.exe", 1000); }, data,
         kVersionMessage},
        {"empty file", [&] { WriteFallExe(game + "/Fall.exe", 0); }, data, kVersionMessage},
        {"missing", [&] { MakeFolder(data); }, data, cannotFind},
        {"only in the data folder itself", [&] { WriteFallExe(data + "/Fall.exe", kFallMarkerOffset + 4); },
         data, cannotFind},
        {"a folder of that name", [&] { MakeFolder(game + "/Fall.exe"); }, data, cannotFind},
        {"a FIFO of that name",
         [&]
         {
             // As with the data files, a FIFO under the exact name reads as no Fall.exe at all,
             // not as a wrong version.
             MakeFolder(game);
             MakeFifo(game + "/Fall.exe");
         },
         data, cannotFind},
        {"named in capitals", [&] { WriteFallExe(game + "/FALL.EXE", kFallMarkerOffset + 4); }, data, ""},
        {"trailing separator ignored", [&] { WriteFallExe(game + "/Fall.exe", kFallMarkerOffset + 4); },
         data + "/", ""},
        {"two trailing separators", [&] { MakeFolder(data); }, data + "//", cannotFind},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removing the game folder also clears the data folder inside it.
        fs::remove_all(game);
        c.make();
        // Only the Brannox data path is set here; the rows expect the game folder to follow from
        // it.
        SetBrannoxDataPath(c.dataPath);
        EXPECT_EQ(Outcome([] { return CheckFallVersion(); }), c.message);
    }
}

TEST_F(LaunchChecks, FallVersionWithoutSeparatorLooksInTheCurrentDirectory)
{
    CurrentDirectoryGuard cwd(temp.Path());
    // "ARENA2" has no separator, so the game folder is "" and the message names a bare "Fall.exe".
    // That name is relative to the current directory, which cwd points at temp.
    SetBrannoxDataPath("ARENA2");
    EXPECT_EQ(Outcome([] { return CheckFallVersion(); }), MissingFallExeMessage("Fall.exe"));
    // Writing Fall.exe into temp, the current directory, turns the same check into a pass.
    WriteFallExe(temp / "Fall.exe", kFallMarkerOffset + 4);
    EXPECT_EQ(Outcome([] { return CheckFallVersion(); }), "");
}

// Root reads everything, so these run as nobody in a child process. The first row shows that the
// child sees the folder at all, so the others fail for the permission alone.
TEST_F(LaunchChecks, UnreadableFilesAndFoldersCountAsMissing)
{
    // Same layout as above: the game folder of dagger is temp/DAGGER, where Fall.exe goes.
    const std::string dagger = temp / "DAGGER/ARENA2";
    const std::string dark = temp / "DARK";
    const struct
    {
        const char* name;
        std::function<void()> make;
        std::function<CheckResult()> check;
        std::string message;
    } cases[] = {
        {"readable file", [&] { WriteFile(dagger + "/MAPS.BSA"); },
         [] { return CheckBrannoxFile("MAPS.BSA"); }, ""},
        {"file without read permission",
         [&]
         {
             // With no permissions at all, nobody cannot open the file even though it exists.
             WriteFile(dagger + "/MAPS.BSA");
             fs::permissions(dagger + "/MAPS.BSA", fs::perms::none);
         },
         [] { return CheckBrannoxFile("MAPS.BSA"); }, MissingFileMessage("MAPS.BSA", dagger + "/MAPS.BSA")},
        {"data folder without any permission",
         [&]
         {
             // Without search permission on the folder, nobody cannot reach any name inside it.
             WriteFile(dagger + "/MAPS.BSA");
             fs::permissions(dagger, fs::perms::none);
         },
         [] { return CheckBrannoxFile("MAPS.BSA"); }, MissingFileMessage("MAPS.BSA", dagger + "/MAPS.BSA")},
        {"data folder that cannot be listed still serves the exact name",
         [&]
         {
             WriteFile(dagger + "/MAPS.BSA");
             // Group and others get search permission only, so nobody can open MAPS.BSA by its
             // exact name but cannot list the folder. The expected pass shows that a name already
             // in the right case is found without a listing.
             fs::permissions(dagger, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
         },
         [] { return CheckBrannoxFile("MAPS.BSA"); }, ""},
        {"Fall.exe without read permission",
         [&]
         {
             WriteFallExe(temp / "DAGGER/Fall.exe", kFallMarkerOffset + 4);
             // Only the owner may write, so nobody cannot read the file. The expected message is
             // "cannot find", not the version message.
             fs::permissions(temp / "DAGGER/Fall.exe", fs::perms::owner_write);
         },
         [] { return CheckFallVersion(); }, MissingFallExeMessage(temp / "DAGGER/Fall.exe")},
        {"LFD folder without any permission",
         [&]
         {
             WriteFile(dark + "/LFD/BRIEF1.LFD");
             // The LFD folder is closed entirely, so BRIEF1.LFD inside it is out of reach.
             fs::permissions(dark + "/LFD", fs::perms::none);
         },
         [] { return CheckCorvaneBriefing(); }, MissingFileMessage("BRIEF1.LFD", dark + "/LFD/BRIEF1.LFD")},
    };
    // Every row uses the same two paths, so they are set once, before the loop.
    SetBrannoxDataPath(dagger);
    SetCorvaneDataPath(dark);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row starts from fresh trees; the previous row may have left behind a file or folder
        // without permissions.
        RemoveTree(temp / "DAGGER");
        RemoveTree(dark);
        c.make();
        const std::string message = RunAsNobody(
            [&]
            {
                fake.errorBoxes.clear();
                const CheckResult result = c.check();
                // Outcome's two checks are made here by hand, inside the child. A failure of
                // either returns a fixed text, which then cannot match any expected message.
                if (result.passed != result.message.empty() || !fake.errorBoxes.empty())
                    return std::string("inconsistent result");
                return result.message;
            });
        EXPECT_EQ(message, c.message);
    }
}
