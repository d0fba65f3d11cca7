// "Find..." on the Brannox and Corvane Game tabs: the search shown while it runs, Cancel, and a
// picked folder going the same way as a browsed one.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "fakes/fake_platform.h"
#include "pages/brannox.h"
#include "pages/corvane.h"
#include "pages/find_data_dialog.h"
#include "support/error_box.h"
#include "support/launcher_state.h"
#include "support/temp_folder.h"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/dirdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <unistd.h>

#include <functional>
#include <string>

using namespace test_support;

namespace
{
struct FindCase
{
    const char* name;
    EngineId engine;
    int browseId;
    int findId;
    const char* dataFolder; // below the game folder written by WriteGameData
    const char* fallColumn; // the row's Fall.exe text; nullptr when the engine has no such column
};
const FindCase kCases[] = {
    {"Brannox", ENGINE_BRANNOX, ID_BRANNOX_BROWSE_DATA, ID_BRANNOX_FIND_DATA, "/DAGGER/ARENA2",
     "version 213"},
    {"Corvane", ENGINE_CORVANE, ID_CORVANE_BROWSE_DATA, ID_CORVANE_FIND_DATA, "/DARK", nullptr},
};

void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

wxButton* ButtonLabelled(wxWindow* dialog, const wxString& label)
{
    for (wxWindow* child : dialog->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child); button != nullptr && button->GetLabel() == label)
            return button;
    ADD_FAILURE() << "no button " << label;
    return nullptr;
}

// Waits for the search's end, then picks the row showing `folder` with "Use Folder".
void UseFoundFolder(FindDataDialog& dialog, const std::string& folder, const char* fallColumn)
{
    ASSERT_TRUE(WaitFor([&] { return !dialog.Searching(); }, 20000));
    wxDataViewListCtrl* rows = dialog.Results();
    int row = wxNOT_FOUND;
    for (int i = 0; i < rows->GetItemCount(); ++i)
        if (rows->GetTextValue(i, 0) == wxString::FromUTF8(folder))
            row = i;
    ASSERT_NE(row, wxNOT_FOUND) << folder;
    if (fallColumn != nullptr)
    {
        EXPECT_EQ(rows->GetTextValue(row, 1), fallColumn);
    }
    wxButton* use = ButtonLabelled(&dialog, "Use Folder");
    ASSERT_NE(use, nullptr);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(use->IsEnabled());
    rows->SelectRow(row);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(use->IsEnabled());
    EXPECT_NE(ButtonLabelled(&dialog, "Close"), nullptr);
    Click(use);
}

class FindData : public LauncherTest
{
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        BuildFrame();
    }
    wxWindow* Button(int id) const { return wxWindow::FindWindowById(id, frame); }
    void BrowseChoosing(const FindCase& c, const std::string& folder)
    {
        platform.chooseFolder = [folder](wxDirDialog&, std::string& chosen)
        {
            chosen = folder;
            return true;
        };
        Click(Button(c.browseId));
    }
    std::string SettingsFile(const FindCase& c) const
    {
        return c.engine == ENGINE_BRANNOX ? BrannoxSet() : CorvaneSet();
    }

    TempFolder temp;
    const std::string home = NewFolder(temp / "home");
    EnvGuard homeGuard{"HOME", home};
    EnvGuard configGuard{"XDG_CONFIG_HOME", home + "/.config"};
    EnvGuard dataGuard{"XDG_DATA_HOME", home + "/.local/share"};
    FakePlatform platform; // answers the folder dialog; the error box is the real one
    ScopedPlatform platformGuard{platform};
};
} // namespace

// Rows come while the home folder is still being walked; Cancel stops the walk there and then.
TEST_F(FindData, RowsComeWhileTheSearchRunsAndCancelEndsIt)
{
    WriteGameData(home + "/Games/old disk");
    // A large tree to walk after the find, made by a link rather than written (removing thousands
    // of folders takes longer than the test).
    ASSERT_EQ(::symlink("/usr", (home + "/usr").c_str()), 0);

    FindDataDialog dialog(GetCorvanePage()->GameTab()->GetParent(), ENGINE_CORVANE);
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.Results()->GetItemCount() > 0; }, 20000));
    EXPECT_TRUE(dialog.Searching());
    EXPECT_EQ(dialog.Results()->GetTextValue(0, 0), wxString::FromUTF8(home + "/Games/old disk/DARK"));
    EXPECT_EQ(dialog.Results()->GetColumnCount(), 1u);

    Click(ButtonLabelled(&dialog, "Cancel"));
    EXPECT_FALSE(dialog.Searching());
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(GetCorvanePage()->GameTab()->dataPathText->GetValue(), "C:\\Dark");
    EXPECT_FALSE(FileExists(CorvaneSet()));
}

TEST_F(FindData, NothingFoundSaysWhereItLooked)
{
    MakeFolder(home + "/Games");
    FindDataDialog dialog(GetBrannoxPage()->GameTab()->GetParent(), ENGINE_BRANNOX);
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return !dialog.Searching(); }, 20000));
    EXPECT_EQ(dialog.Results()->GetItemCount(), 0);
    EXPECT_TRUE(dialog.LookedIn()->IsShown());
    const wxString lookedIn = dialog.LookedIn()->GetValue();
    EXPECT_TRUE(lookedIn.Contains(wxString::FromUTF8(home + "/Games\n"))) << lookedIn;
    EXPECT_TRUE(lookedIn.Contains(wxString::FromUTF8(home + "\n"))) << lookedIn;
    EXPECT_NE(ButtonLabelled(&dialog, "Close"), nullptr);
}

// The row's folder goes to the path row, the record and the file exactly as the same folder
// chosen in Browse does.
TEST_F(FindData, UseFolderWritesWhatBrowseWrites)
{
    WriteGameData(home + "/Games/copied 'q\" \xc3\xa9");
    for (const FindCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const std::string folder = home + "/Games/copied 'q\" \xc3\xa9" + c.dataFolder;
        BrowseChoosing(c, folder);
        const Bytes browsed = ReadBytes(SettingsFile(c));
        BrowseChoosing(c, "/elsewhere");
        ASSERT_NE(ReadBytes(SettingsFile(c)), browsed);

        wxTEST_DIALOG(
            Click(Button(c.findId)),
            DriveDialog<FindDataDialog>([&](FindDataDialog& d) { UseFoundFolder(d, folder, c.fallColumn); }));
        EXPECT_EQ(ReadBytes(SettingsFile(c)), browsed);
        wxTextCtrl* shown = c.engine == ENGINE_BRANNOX ? GetBrannoxPage()->GameTab()->dataPathText
                                                       : GetCorvanePage()->GameTab()->dataPathText;
        EXPECT_EQ(shown->GetValue(), wxString::FromUTF8(folder));
    }
}

// A found folder too long for the field gets Browse's ERROR box and changes nothing.
TEST_F(FindData, AnOverLongFoundFolderIsRefusedAsBrowseRefusesIt)
{
    const std::string game = home + "/Games/" + std::string(250, 'g');
    WriteGameData(game);
    for (const FindCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const std::string folder = game + c.dataFolder;
        BrowseChoosing(c, "/kept");
        const Bytes kept = ReadBytes(SettingsFile(c));
        const std::size_t fieldSize = c.engine == ENGINE_BRANNOX ? 256 : 260;
        ASSERT_GE(folder.size(), fieldSize);
        const std::string refusal = "The folder name is too long: at most " + std::to_string(fieldSize - 1) +
                                    " bytes fit in the settings file.\n" + folder;

        wxTEST_DIALOG(BrowseChoosing(c, folder), ExpectErrorBox(refusal));
        EXPECT_EQ(ReadBytes(SettingsFile(c)), kept);
        wxTEST_DIALOG(
            Click(Button(c.findId)),
            DriveDialog<FindDataDialog>([&](FindDataDialog& d) { UseFoundFolder(d, folder, c.fallColumn); }),
            ExpectErrorBox(refusal));
        EXPECT_EQ(ReadBytes(SettingsFile(c)), kept);
    }
}
