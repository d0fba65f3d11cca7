// Each kind of launch message through the real "ERROR" dialog, reached by pressing Play on a page.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "launch/play.h"
#include "pages/brannox.h"
#include "pages/corvane.h"
#include "fakes/fake_platform.h"
#include "platform/audio_probe.h"
#include "support/error_box.h"
#include "support/expected_texts.h"
#include "support/launcher_state.h"
#include "support/temp_folder.h"

#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/toolbar.h>

#include <optional>

using namespace test_support;
namespace fs = std::filesystem;

namespace
{
// Failures OpenAL Soft will not show on demand in this process.
struct AudioFailure
{
    bool device;
    bool context;
    int error;
};
AudioFailure audioFailure;
int deviceTag;
int contextTag;
const AudioApi kFailingAudio = {
    [](const char*) -> AudioDevice { return audioFailure.device ? &deviceTag : nullptr; },
    [](AudioDevice, const int*) -> AudioContext { return audioFailure.context ? &contextTag : nullptr; },
    [](AudioContext) { return true; },
    [](AudioContext) {},
    [](AudioDevice) { return true; },
    [] { return audioFailure.error; },
    nullptr,
};

class ErrorBoxes : public LauncherTest
{
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        // Only a "brannox" we do not make could start: keep PATH empty.
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", NewFolder(data / "bin").c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        platform.exitLauncher = [this] { ++exitRequests; };
        BuildFrame();
    }
    void TearDown() override
    {
        ::setenv("PATH", oldPath.c_str(), 1);
        LauncherTest::TearDown();
    }

    void PressPlay(int engine)
    {
        PressPlayNoWait(engine);
        // The checks run off the UI thread; their answer brings the box or the start.
        EXPECT_TRUE(WaitFor([this] { return !frame->IsCheckingPlay(); }, 10000));
    }
    void PressPlayNoWait(int engine)
    {
        const int tools[] = {ID_TOOL_BRANNOX, ID_TOOL_CORVANE};
        wxCommandEvent tool(wxEVT_TOOL, tools[engine]);
        tool.SetEventObject(frame->GetToolBar());
        frame->GetToolBar()->ProcessWindowEvent(tool);
        wxWindow* page = engine == ENGINE_BRANNOX ? static_cast<wxWindow*>(frame->Page(ENGINE_BRANNOX))
                                                  : static_cast<wxWindow*>(frame->Page(ENGINE_CORVANE));
        wxWindow* play = page->FindWindow(ID_PLAY);
        ASSERT_NE(play, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, ID_PLAY);
        click.SetEventObject(play);
        play->ProcessWindowEvent(click);
    }

    TempFolder data; // its name holds spaces, quotes and non-ASCII bytes, shown as such
    std::string oldPath;
    int exitRequests = 0;
    FakePlatform platform; // the launcher's end is recorded; boxes and starts are real
    ScopedPlatform platformGuard{platform};
};
} // namespace

TEST_F(ErrorBoxes, EachKindOfMessageShowsInTheRealDialog)
{
    const std::string games = data / "games";
    const std::string dagger = games + "/DAGGER/ARENA2";
    const struct
    {
        const char* name;
        int engine;
        std::function<void()> damage;
        std::string message;
        bool failingAudio = false;
    } cases[] = {
        {"data file", ENGINE_BRANNOX, [&] { fs::remove(dagger + "/MAPS.BSA"); },
         MissingFileMessage("MAPS.BSA", dagger + "/MAPS.BSA")},
        {"briefing", ENGINE_CORVANE, [&] { fs::remove(games + "/DARK/LFD/BRIEF1.LFD"); },
         MissingFileMessage("BRIEF1.LFD", games + "/DARK/LFD/BRIEF1.LFD")},
        {"Fall.exe missing", ENGINE_BRANNOX, [&] { fs::remove(games + "/DAGGER/Fall.exe"); },
         MissingFallExeMessage(games + "/DAGGER/Fall.exe")},
        {"Fall.exe version", ENGINE_BRANNOX, [&] { WriteFallExe(games + "/DAGGER/Fall.exe", 4096); },
         kVersionMessage},
        {"no audio device", ENGINE_CORVANE,
         [] {
             audioFailure = {false, false, 0};
         },
         kDeviceMessage, true},
        {"no audio context", ENGINE_BRANNOX,
         [] {
             audioFailure = {true, false, 0};
         },
         kContextMessage, true},
        {"audio error pending", ENGINE_CORVANE,
         [] {
             audioFailure = {true, true, 40963};
         },
         AudioErrorMessage(40963), true},
        {"engine missing", ENGINE_BRANNOX, [] {},
         CouldNotStartMessage("Brannox", "not found in the launcher folder, the current directory or PATH")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RemoveTree(games);
        WriteGameData(games);
        SetBrannoxDataPath(dagger);
        SetCorvaneDataPath(games + "/DARK");
        std::optional<ScopedAudioApi> audio;
        if (c.failingAudio)
            audio.emplace(kFailingAudio);
        c.damage();
        wxTEST_DIALOG(PressPlay(c.engine), ExpectErrorBox(c.message).Describe(c.name));
        EXPECT_EQ(exitRequests, 0);
        EXPECT_TRUE(frame->IsShown());
    }
}

// Play's checks run off the UI thread: the status bar says so meanwhile, a second press does
// nothing, and the one answer shows one box and puts the engine's status text back.
TEST_F(ErrorBoxes, PlayChecksOffTheUiThreadOneAtATime)
{
    const std::string games = data / "games";
    WriteGameData(games);
    SetBrannoxDataPath(games + "/DAGGER/ARENA2");
    const std::string message =
        CouldNotStartMessage("Brannox", "not found in the launcher folder, the current directory or PATH");
    int boxes = 0;
    const auto pressTwice = [&]
    {
        PressPlayNoWait(ENGINE_BRANNOX);
        EXPECT_TRUE(frame->IsCheckingPlay());
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Checking the installation...");
        PressPlayNoWait(ENGINE_BRANNOX);
        EXPECT_TRUE(WaitFor([this] { return !frame->IsCheckingPlay(); }, 10000));
        ++boxes;
    };
    wxTEST_DIALOG(pressTwice(), ExpectErrorBox(message));
    EXPECT_EQ(boxes, 1);
    // No second box comes later either.
    Pump(300);
    EXPECT_FALSE(frame->IsCheckingPlay());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Setup Brannox");
    EXPECT_EQ(exitRequests, 0);
}
