// "Install Game Data" in the real toolkit: a folder with files is written into only after the
// player's Yes, a source without the game is taken back by "Remove Installed Files" to exactly what
// was there, and a chosen name that is not UTF-8 is installed from and into as its bytes.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "fakes/fake_platform.h"
#include "pages/corvane.h"
#include "pages/install_data_dialog.h"
#include "support/launcher_state.h"
#include "support/temp_folder.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace test_support;

namespace
{
namespace fs = std::filesystem;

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

// tar run in `folder` on `names`, writing `archive`; true when it succeeded.
bool Tar(const std::string& folder, const std::string& archive, const std::vector<std::string>& names)
{
    const pid_t child = fork();
    if (child == 0)
    {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        std::vector<char*> args = {const_cast<char*>("tar"), const_cast<char*>("-cf"),
                                   const_cast<char*>(archive.c_str())};
        for (const std::string& name : names)
            args.push_back(const_cast<char*>(name.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every name below `folder`, with each file's content, so that a changed file shows too.
std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
    {
        const std::string name = fs::relative(it->path(), folder).string();
        names.insert(it->is_regular_file() ? name + "=" + ReadText(it->path().string()) : name + "/");
    }
    return names;
}

// A path that is not UTF-8 as the window shows it: each byte one letter.
wxString Latin1(const std::string& bytes)
{
    return wxString::From8BitData(bytes.data(), bytes.size());
}

class InstallData : public LauncherTest
{
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        BuildFrame();
    }
    static bool Ended(InstallDataDialog& dialog)
    {
        return WaitFor([&] { return !dialog.CheckingDestination() && !dialog.Installing(); }, 20000);
    }

    TempFolder temp;
    const std::string home = NewFolder(temp / "home");
    const std::string made = NewFolder(temp / "made");
    EnvGuard homeGuard{"HOME", home};
    EnvGuard configGuard{"XDG_CONFIG_HOME", home + "/.config"};
    EnvGuard dataGuard{"XDG_DATA_HOME", home + "/.local/share"};
    FakePlatform platform; // answers the choosers; the rest is real
    ScopedPlatform platformGuard{platform};
};
} // namespace

// A destination with the player's files: No writes nothing; Yes installs beside them; the archive
// lacks the game, and "Remove Installed Files" leaves the folder exactly as it was, the player's
// file in a folder the archive also wrote into included.
TEST_F(InstallData, RemoveInstalledFilesLeavesWhatWasThere)
{
    const std::string source = NewFolder(temp / "source");
    WriteFile(source + "/DARK/SOUNDS.GOB", "sounds");
    WriteFile(source + "/DARK/LFD/README.TXT", "not the game");
    WriteFile(source + "/extra/notes.txt", "notes");
    ASSERT_TRUE(Tar(source, made + "/partial.tar", {"DARK", "extra"}));
    const std::string destination = home + "/Games/Corvane";
    WriteFile(destination + "/keep.txt", "the player's");
    WriteFile(destination + "/DARK/mine.sav", "saved game");
    MakeFolder(destination + "/empty");
    const std::set<std::string> before = Listing(destination);

    int used = 0;
    InstallDataDialog dialog(GetCorvanePage()->GameTab()->GetParent(), ENGINE_CORVANE,
                             [&](const std::string&)
                             {
                                 ++used;
                                 return wxString();
                             });
    dialog.Show();
    EXPECT_EQ(dialog.Destination()->GetValue(), wxString::FromUTF8(destination));
    dialog.Source()->SetValue(wxString::FromUTF8(made + "/partial.tar"));

    // The question comes with the check's answer, after the click has returned.
    Click(dialog.InstallButton());
    EXPECT_TRUE(dialog.CheckingDestination());
    EXPECT_FALSE(dialog.InstallButton()->IsEnabled());
    wxTEST_DIALOG(EXPECT_TRUE(Ended(dialog)), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(Listing(destination), before);
    EXPECT_TRUE(dialog.InstallButton()->IsEnabled());
    EXPECT_FALSE(dialog.RemoveButton()->IsShown());

    Click(dialog.InstallButton());
    wxTEST_DIALOG(EXPECT_TRUE(Ended(dialog)), wxExpectModal<wxMessageDialog>(wxID_YES));
    const wxString said = dialog.Outcome()->GetValue();
    EXPECT_TRUE(said.Contains("DARK.GOB")) << said;
    ASSERT_TRUE(dialog.RemoveButton()->IsShown());
    EXPECT_EQ(ReadText(destination + "/DARK/LFD/README.TXT"), "not the game");
    EXPECT_EQ(ReadText(destination + "/extra/notes.txt"), "notes");
    EXPECT_EQ(ReadText(destination + "/DARK/mine.sav"), "saved game");

    // Something that came after the install, in a folder the install made, stays with its folder.
    WriteFile(destination + "/extra/later.txt", "later");
    Click(dialog.RemoveButton());
    EXPECT_FALSE(dialog.RemoveButton()->IsShown());
    std::set<std::string> expected = before;
    expected.insert({"extra/", "extra/later.txt=later"});
    EXPECT_EQ(Listing(destination), expected);
    EXPECT_EQ(used, 0);
    EXPECT_FALSE(FileExists(CorvaneSet()));
    EXPECT_EQ(GetCorvanePage()->GameTab()->dataPathText->GetValue(), "C:\\Dark");
}

// A source file and a destination folder named in Latin-1 ("caf\xe9"), chosen through the dialog's
// choosers: installed from and into those very names, and the data folder stored as its bytes, as
// Browse stores a folder.
TEST_F(InstallData, ChosenNamesThatAreNotUtf8AreKeptAsTheirBytes)
{
    const std::string source = NewFolder(temp / "source");
    WriteGameData(source);
    const std::string archive = made + "/caf\xe9.tar";
    ASSERT_TRUE(Tar(source, archive, {"DARK"}));
    const std::string destination = temp / "caf\xe9 games";

    wxTEST_DIALOG(Click(wxWindow::FindWindowById(ID_CORVANE_INSTALL_DATA, frame)),
                  DriveDialog<InstallDataDialog>(
                      [&](InstallDataDialog& dialog)
                      {
                          platform.chooseFile = [&](wxFileDialog&, std::string& chosen)
                          {
                              chosen = archive;
                              return true;
                          };
                          platform.chooseFolder = [&](wxDirDialog&, std::string& chosen)
                          {
                              chosen = destination;
                              return true;
                          };
                          Click(ButtonLabelled(&dialog, "File..."));
                          Click(ButtonLabelled(&dialog, "Browse"));
                          // Shown a byte a letter, as every such path is.
                          EXPECT_EQ(dialog.Source()->GetValue(), Latin1(archive));
                          EXPECT_EQ(dialog.Destination()->GetValue(), Latin1(destination));
                          EXPECT_TRUE(dialog.StartInstall());
                          ASSERT_TRUE(Ended(dialog));
                          EXPECT_EQ(dialog.InstalledFolder(), destination + "/DARK")
                              << dialog.Outcome()->GetValue();
                          Click(dialog.CancelButton());
                      }));
    EXPECT_TRUE(FileExists(destination + "/DARK/LFD/BRIEF1.LFD"));
    EXPECT_FALSE(fs::exists(temp / "caf\xc3\xa9 games"));
    const std::string stored = ReadText(CorvaneSet());
    EXPECT_EQ(stored.substr(0, stored.find('\0')), destination + "/DARK");
    EXPECT_EQ(GetCorvanePage()->GameTab()->dataPathText->GetValue(), Latin1(destination + "/DARK"));
}

// The player's own typing wins over what a chooser gave: a field edited after a choice is read as
// its text.
TEST(InstallFieldBytes, ChosenBytesHoldOnlyWhileTheFieldShowsThem)
{
    const std::string latin = "/tmp/caf\xe9";
    EXPECT_EQ(InstallDataDialog::FieldBytes(wxString::FromUTF8("/tmp/caf\xc3\xa9"), latin), latin);
    EXPECT_EQ(InstallDataDialog::FieldBytes("/tmp/other", latin), "/tmp/other");
    EXPECT_EQ(InstallDataDialog::FieldBytes("  /tmp/typed ", ""), "/tmp/typed");
}
