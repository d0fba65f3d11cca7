// The data-folder status on the Corvane Game tab: filled after start-up and Browse, never blocking
// the window, never overwritten by a stale result.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "fakes/fake_platform.h"
#include "pages/corvane.h"
#include "pages/data_status_view.h"
#include "pages/tabbed_page.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dirdlg.h>
#include <wx/statusbr.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
class DataStatusTab : public LauncherTest
{
protected:
    // A complete Dark Forces folder, or one without DARK.GOB, under the launcher folder.
    std::string DarkFolder(const std::string& name, bool complete)
    {
        const std::string folder = dir + "/" + name;
        fs::create_directories(folder + "/LFD");
        for (const char* file : {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB", "SPRITES.GOB", "LFD/BRIEF1.LFD"})
            if (complete || std::string(file) != "DARK.GOB")
                std::ofstream(folder + "/" + file) << "data";
        return folder;
    }
    void Browse(const std::string& folder)
    {
        platform.chooseFolder = [folder](wxDirDialog&, std::string& chosen)
        {
            chosen = folder;
            return true;
        };
        wxCommandEvent click(wxEVT_BUTTON, ID_CORVANE_BROWSE_DATA);
        GetCorvanePage()->GameTab()->FindWindow(ID_CORVANE_BROWSE_DATA)->ProcessWindowEvent(click);
    }
    std::string Text() const { return GetCorvanePage()->GameTab()->dataStatus->GetValue().utf8_string(); }
    bool Says(const std::string& words) const { return Text().find(words) != std::string::npos; }

    // Makes the check of `path` hang (a dead network mount) until ReleaseHungFolder; other folders
    // are checked for real.
    void HangChecksOf(const std::string& path)
    {
        platform.inspectFolder = [this, path](const std::string& folder, std::string& reason)
        {
            ++inside;
            if (folder == path)
                while (!released)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const FolderState state = GetRealPlatform().InspectFolder(folder, reason);
            --inside;
            return state;
        };
    }
    void ReleaseHungFolder() { released = true; }

    // The checks run on threads of their own: the fixture must outlive every one of them.
    void TearDown() override
    {
        ReleaseHungFolder();
        while (inside != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        LauncherTest::TearDown();
    }

    FakePlatform platform; // answers the folder dialog; a test may also slow the folder check
    ScopedPlatform platformGuard{platform};
    std::atomic<bool> released{false};
    std::atomic<int> inside{0};
};
} // namespace

TEST_F(DataStatusTab, FilledAtStartAndAfterBrowse)
{
    BuildFrame();
    // The stored default, "C:\Dark", names no folder here.
    EXPECT_TRUE(WaitFor([&] { return Says("does not exist"); })) << Text();
    Browse(DarkFolder("partial", false));
    EXPECT_TRUE(WaitFor([&] { return Says("Missing DARK.GOB"); })) << Text();
    Browse(DarkFolder("complete", true));
    EXPECT_TRUE(WaitFor([&] { return Says("The Dark Forces data was found"); })) << Text();
}

// A folder whose check hangs (a dead network mount, made here by a platform call that waits): the
// window still takes real clicks, and the answer that comes late does not replace a newer one.
TEST_F(DataStatusTab, AHungFolderNeitherBlocksTheWindowNorOverwritesANewerResult)
{
    const std::string hung = dir + "/hung";
    HangChecksOf(hung);
    BuildFrame();
    wxCommandEvent corvane(wxEVT_TOOL, ID_TOOL_CORVANE);
    frame->ProcessWindowEvent(corvane);
    Browse(hung);
    Pump(100);

    // A real click on the Graphics tab tool gets through while the check hangs.
    wxToolBar* tabs = nullptr;
    for (wxWindow* child : frame->Page(ENGINE_CORVANE)->GetChildren())
        if (auto* bar = dynamic_cast<wxToolBar*>(child))
            tabs = bar;
    ASSERT_NE(tabs, nullptr);
    ClickAt(tabs, ToolCentre(tabs, ID_CORVANE_GRAPHICS_TAB));
    EXPECT_TRUE(WaitFor([&] { return GetCorvanePage()->GraphicsTab()->IsShown(); }, 1000));
    ClickAt(tabs, ToolCentre(tabs, ID_CORVANE_GAME_TAB));
    EXPECT_TRUE(WaitFor([&] { return GetCorvanePage()->GameTab()->IsShown(); }, 1000));

    Browse(DarkFolder("complete", true));
    EXPECT_TRUE(WaitFor([&] { return Says("was found"); })) << Text();
    const unsigned delivered = GetCorvanePage()->GameTab()->dataStatus->Delivered();
    ReleaseHungFolder();
    Pump(300);
    EXPECT_TRUE(Says("was found")) << Text();
    EXPECT_EQ(GetCorvanePage()->GameTab()->dataStatus->Delivered(), delivered);
}

// While its check runs the status says so; a window closed while checks of a hung folder run (the
// status and Copy Launch Details) neither waits for them nor hears from them afterwards.
TEST_F(DataStatusTab, SaysCheckingWhilePendingAndClosesWhileAHungCheckRuns)
{
    const std::string hung = dir + "/hung";
    HangChecksOf(hung);
    BuildFrame();
    wxCommandEvent corvane(wxEVT_TOOL, ID_TOOL_CORVANE);
    frame->ProcessWindowEvent(corvane);
    Browse(hung);
    Pump(100);
    EXPECT_EQ(Text(), "Checking the data folder...");
    wxCommandEvent copy(wxEVT_MENU, ID_COPY_LAUNCH_DETAILS);
    frame->ProcessWindowEvent(copy);
    Pump(50);

    const auto start = std::chrono::steady_clock::now();
    frame->Destroy();
    Pump(30);
    frame = nullptr;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ReleaseHungFolder();
    EXPECT_TRUE(WaitFor([&] { return CheckRunner::InFlight() == 0; }));
    Pump(200); // an answer queued for the closed window would be handled (and fail) here
}

// Copy Launch Details with the Corvane folder hung: the window keeps answering, and after its bound
// the report is copied with that folder marked unanswered; the Brannox folder is still reported.
TEST_F(DataStatusTab, CopyLaunchDetailsIsBoundedByAHungFolder)
{
    const std::string hung = dir + "/hung";
    HangChecksOf(hung);
    BuildFrame();
    Browse(hung);
    wxCommandEvent copy(wxEVT_MENU, ID_COPY_LAUNCH_DETAILS);
    frame->ProcessWindowEvent(copy);
    wxCommandEvent corvane(wxEVT_TOOL, ID_TOOL_CORVANE);
    frame->ProcessWindowEvent(corvane);
    EXPECT_EQ(frame->GetTitle(), "Ostrel Engine Launcher - Corvane");
    EXPECT_TRUE(WaitFor([&] { return frame->GetStatusBar()->GetStatusText(0).Contains("copied"); }, 6000));

    wxString text;
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    text = data.GetText();
    ReleaseHungFolder();
    EXPECT_TRUE(text.Contains("Corvane data folder: " + wxString::FromUTF8(hung) + "\n  (not checked"))
        << text;
    EXPECT_TRUE(text.Contains("Launcher folder: " + wxString::FromUTF8(dir))) << text;
    EXPECT_TRUE(text.Contains("Brannox data folder: C:\\Dagger\\Arena2")) << text;
}
