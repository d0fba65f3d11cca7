// Shared set-up for in-process GUI tests: a temporary launcher folder and a real MyFrame in it.
#pragma once

#include "app/my_frame.h"
#include "pages/brannox.h"
#include "pages/corvane.h"
#include "support/byte_files.h"
#include "support/privileges.h"

#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 3000);

// Every warning or critical that GTK, GDK or GLib logged since the test run began; clear to start
// afresh.
std::vector<std::string>& ToolkitWarnings();

// Lets pending events and idle handlers run for a moment.
void Pump(int ms = 50);

// A real pointer click (the X server's input) at the centre of `window`, or at `offset` inside it.
void ClickOn(wxWindow* window);
void ClickAt(wxWindow* window, const wxPoint& offset);

// Where the tool with `id` sits inside its tool bar (GTK tools have no wxWindow of their own).
wxPoint ToolCentre(wxToolBar* bar, int id);

// A launcher folder in a fresh temporary directory holding Images/, Brannox/ and Corvane/; the
// test may put settings files there, then call BuildFrame(). The process's current directory is
// the launcher folder for the test's duration; the folder is open to others, so a test may act
// as nobody (test_support::AsNobody) in it.
class LauncherTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds and shows MyFrame as MyApp does, and waits until it is on screen with every page made.
    MyFrame* BuildFrame();
    // Builds MyFrame as MyApp does but leaves it hidden: only what start-up makes before the window
    // shows is there, and nothing more is made ahead (that waits for the window's first frame).
    MyFrame* MakeFrameUnshown();

    // The frame's tabbed pages, reached through its accessor; null until made.
    Brannox* GetBrannoxPage() const { return static_cast<Brannox*>(frame->Page(ENGINE_BRANNOX)); }
    Corvane* GetCorvanePage() const { return static_cast<Corvane*>(frame->Page(ENGINE_CORVANE)); }

    std::string dir;    // the launcher folder
    std::string oldCwd; // restored afterwards
    MyFrame* frame = nullptr;

    std::string BrannoxSet() const { return dir + "/Brannox/Brannox.set"; }
    std::string CorvaneSet() const { return dir + "/Corvane/Corvane.set"; }
};

// Answers one of the launcher's own dialogs: `drive` works it while it shows (not modally: the test
// hook replaced ShowModal), and the dialog's own return code is ShowModal's.
template <class Dialog>
class DriveDialog : public wxExpectModalBase<Dialog, DriveDialog<Dialog>>
{
public:
    explicit DriveDialog(std::function<void(Dialog&)> drive) : drive_(std::move(drive)) {}

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        dialog->Show();
        drive_(*dialog);
        return dialog->GetReturnCode();
    }

private:
    std::function<void(Dialog&)> drive_;
};
