// Browse on the Corvane page (and the shared sequence): chosen, cancelled, too long, unsavable.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "fakes/fake_platform.h"
#include "support/expected_texts.h"
#include "pages/corvane.h"
#include "pages/tabbed_page.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include <wx/dirdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>

using namespace test_support;

namespace fs = std::filesystem;

namespace
{
class CorvaneBrowse : public LauncherTest
{
protected:
    // Clicks Browse as the button would, with `folder` (its bytes) as the dialog's answer.
    void BrowseChoosing(const std::string& folder)
    {
        platform.chooseFolder = [folder, this](wxDirDialog& dialog, std::string& chosen)
        {
            EXPECT_EQ(&dialog, &GetCorvanePage()->DataPathDialog());
            ++dialogRuns;
            chosen = folder;
            return true;
        };
        ClickBrowse();
    }
    void ClickBrowse()
    {
        wxWindow* browse = GetCorvanePage()->GameTab()->FindWindow(ID_CORVANE_BROWSE_DATA);
        wxCommandEvent click(wxEVT_BUTTON, ID_CORVANE_BROWSE_DATA);
        click.SetEventObject(browse);
        browse->ProcessWindowEvent(click);
    }
    wxString Status() const { return frame->GetStatusBar()->GetStatusText(0); }
    std::string Shown() const { return GetCorvanePage()->GameTab()->dataPathText->GetValue().utf8_string(); }

    int dialogRuns = 0;
    FakePlatform platform; // answers the folder dialog where a test chooses a folder
    ScopedPlatform platformGuard{platform};
};

std::vector<std::uint8_t> CorvaneBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes(kCorvaneFileSize, 0);
    std::copy(path.begin(), path.end(), bytes.begin());
    return bytes;
}
} // namespace

TEST_F(CorvaneBrowse, ShowsTheDefaultThenWritesTheChosenFolder)
{
    BuildFrame();
    EXPECT_EQ(Shown(), "C:\\Dark");
    EXPECT_EQ(GetCorvanePage()->GameTab()->dataPathText->GetPosition(), wxPoint(132, 194));
    EXPECT_FALSE(GetCorvanePage()->GameTab()->dataPathText->IsEditable());

    BrowseChoosing("/games/dark forces");
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_EQ(Shown(), "/games/dark forces");
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/games/dark forces"));

    // The same folder again still rewrites the file; a shorter one keeps the old tail bytes.
    fs::remove(CorvaneSet());
    BrowseChoosing("/g");
    auto expected = CorvaneBytes("/games/dark forces");
    expected[1] = 'g';
    expected[2] = 0;
    EXPECT_EQ(ReadBytes(CorvaneSet()), expected);
    EXPECT_EQ(Status(), "Setup Brannox");
}

TEST_F(CorvaneBrowse, CancelChangesNothing)
{
    WriteBytes(CorvaneSet(), CorvaneBytes("/before"));
    struct stat before;
    ASSERT_EQ(::stat(CorvaneSet().c_str(), &before), 0);
    BuildFrame();
    wxTEST_DIALOG(ClickBrowse(), wxExpectDismissableModal<wxDirDialog>(wxID_CANCEL));
    EXPECT_EQ(Shown(), "/before");
    struct stat after;
    ASSERT_EQ(::stat(CorvaneSet().c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/before"));
}

// The dialog hands over the file system's bytes; the file holds them as they are, whatever the
// locale (the GUI tests run with LANG unset), and the field shows them as every path is shown.
TEST_F(CorvaneBrowse, NonAsciiFolderRoundTripsByteForByte)
{
    const std::string utf8 = "/tmp/Spi\xC3\xA9le/\xE3\x83\x80\xE3\x83\xBC\xE3\x82\xAF";
    BuildFrame();
    BrowseChoosing(utf8);
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes(utf8));
    EXPECT_EQ(Shown(), utf8);
}

// A name that is not UTF-8 (Latin-1 "caf\xe9") is stored byte for byte and shown a byte a letter,
// as every such path is shown.
TEST_F(CorvaneBrowse, ALatin1FolderIsStoredAsItsBytes)
{
    BuildFrame();
    BrowseChoosing("/tmp/caf\xE9");
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/tmp/caf\xE9"));
    EXPECT_EQ(Shown(), "/tmp/caf\xC3\xA9");
}

TEST_F(CorvaneBrowse, AFolderTooLongForTheFieldIsRefused)
{
    WriteBytes(CorvaneSet(), CorvaneBytes("/before"));
    BuildFrame();
    FakePlatform fake;
    fake.recordErrorBoxes = true;
    ScopedPlatform guard(fake);

    BrowseChoosing("/" + std::string(259, 'x')); // 260 bytes: no room for the terminator
    ASSERT_EQ(fake.errorBoxes.size(), 1u);
    EXPECT_NE(fake.errorBoxes[0].find("too long"), std::string::npos) << fake.errorBoxes[0];
    EXPECT_EQ(Shown(), "/before");
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/before"));

    BrowseChoosing("/" + std::string(258, 'y')); // 259 bytes fit
    EXPECT_EQ(fake.errorBoxes.size(), 1u);
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/" + std::string(258, 'y')));
}

TEST_F(CorvaneBrowse, AFailedSaveKeepsTheChangeAndSaysSoInTheStatusBar)
{
    WriteBytes(CorvaneSet(), CorvaneBytes("/before"));
    BuildFrame();
    wxCommandEvent corvaneTool(wxEVT_TOOL, ID_TOOL_CORVANE);
    frame->ProcessWindowEvent(corvaneTool);

    // Read-only file: the page and the record change, the file does not, the status bar says why.
    ::chmod(CorvaneSet().c_str(), 0444);
    BrowseChoosing("/one");
    EXPECT_EQ(Shown(), "/one");
    EXPECT_EQ(FieldText(corvaneSettings.dataPath), "/one");
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/before"));
    EXPECT_EQ(Status(), CouldNotSaveStatus("Corvane/Corvane.set", "the file is read-only"));

    // Read-only folder, as an ordinary user (root would write it anyway).
    ::chmod(CorvaneSet().c_str(), 0644);
    ::chmod((dir + "/Corvane").c_str(), 0555);
    {
        AsNobody nobody;
        BrowseChoosing("/two");
    }
    EXPECT_EQ(FieldText(corvaneSettings.dataPath), "/two");
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/before"));
    EXPECT_EQ(Status(), CouldNotSaveStatus("Corvane/Corvane.set", "Permission denied"));

    // Missing folder: never created.
    ::chmod((dir + "/Corvane").c_str(), 0755);
    fs::remove_all(dir + "/Corvane");
    BrowseChoosing("/three");
    EXPECT_FALSE(fs::exists(dir + "/Corvane"));
    EXPECT_EQ(Status(), CouldNotSaveStatus("Corvane/Corvane.set", "No such file or directory"));

    // Once a save works again the stale message goes.
    fs::create_directory(dir + "/Corvane");
    BrowseChoosing("/four");
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/four"));
    EXPECT_EQ(Status(), "Setup Corvane");
}

TEST_F(CorvaneBrowse, AFileUnreadableAtStartIsNeverSavedOver)
{
    // The user's file is root's and private; the launcher runs as nobody, who may write the folder
    // and so could replace the file it could not read.
    WriteBytes(CorvaneSet(), CorvaneBytes("/mine"));
    ::chmod(CorvaneSet().c_str(), 0600);
    const passwd* nobodyUser = ::getpwnam("nobody");
    ASSERT_NE(nobodyUser, nullptr);
    ASSERT_EQ(::chown((dir + "/Corvane").c_str(), nobodyUser->pw_uid, nobodyUser->pw_gid), 0);
    {
        AsNobody nobody;
        BuildFrame();
    }
    wxCommandEvent corvaneTool(wxEVT_TOOL, ID_TOOL_CORVANE);
    frame->ProcessWindowEvent(corvaneTool);
    EXPECT_EQ(Shown(), "C:\\Dark");

    const std::string status =
        CouldNotSaveStatus("Corvane/Corvane.set", UnreadableAtStart("Permission denied"));
    {
        AsNobody nobody;
        BrowseChoosing("/new");
    }
    EXPECT_EQ(Shown(), "/new");
    EXPECT_EQ(FieldText(corvaneSettings.dataPath), "/new");
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/mine"));
    EXPECT_EQ(Status(), status);

    // Not in this run at all, even once the file could be read.
    BrowseChoosing("/again");
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/mine"));
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/Corvane"), fs::directory_iterator()), 1);
}

// The page is made after the window shows (or on its first selection), from the record loaded at
// start-up, never from the file.
TEST_F(CorvaneBrowse, ThePageMadeAfterTheFileChangedShowsTheFolderLoadedAtStart)
{
    WriteBytes(CorvaneSet(), CorvaneBytes("/at start"));
    MakeFrameUnshown();
    ASSERT_EQ(frame->Page(ENGINE_CORVANE), nullptr);
    WriteBytes(CorvaneSet(), CorvaneBytes("/changed since"));

    frame->Show(true);
    wxCommandEvent corvaneTool(wxEVT_TOOL, ID_TOOL_CORVANE);
    frame->ProcessWindowEvent(corvaneTool);
    ASSERT_NE(frame->Page(ENGINE_CORVANE), nullptr);
    EXPECT_TRUE(WaitFor([&] { return GetCorvanePage()->GameTab()->IsShownOnScreen(); }));
    EXPECT_EQ(Shown(), "/at start");
    EXPECT_EQ(ReadBytes(CorvaneSet()), CorvaneBytes("/changed since"));
}
