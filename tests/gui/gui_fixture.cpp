// The shared GUI fixture: waiting on the event loop, real clicks, and a launcher folder with MyFrame.
#include "tests/gui/gui_fixture.h"

#include "support/temp_folder.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ClickAt(wxWindow* window, const wxPoint& offset)
{
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(offset));
    Pump(30);
    sim.MouseClick();
    Pump(80);
}

void ClickOn(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

wxPoint ToolCentre(wxToolBar* bar, int id)
{
    GtkWidget* box = bar->GetHandle(); // an event box around the GtkToolbar
    GtkWidget* toolbar = GTK_IS_TOOLBAR(box) ? box : gtk_bin_get_child(GTK_BIN(box));
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(toolbar), bar->GetToolPos(id));
    GtkAllocation area;
    gtk_widget_get_allocation(GTK_WIDGET(item), &area);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(GTK_WIDGET(item), box, area.width / 2, area.height / 2, &x, &y);
    return wxPoint(x, y);
}

void LauncherTest::SetUp()
{
    dir = test_support::MakeTempFolder("/tmp/ostrel-gui-XXXXXX");
    ASSERT_FALSE(dir.empty());
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::copy(fs::path(OSTREL_TEST_SOURCE_DIR) / "Images", fs::path(dir) / "Images");
    fs::create_directory(fs::path(dir) / "Brannox");
    fs::create_directory(fs::path(dir) / "Corvane");
    oldCwd = fs::current_path();
    fs::current_path(dir);
}

MyFrame* LauncherTest::MakeFrameUnshown()
{
    frame = new MyFrame("Corvane Launcher", wxPoint(50, 50), wxSize(800, 650));
    return frame;
}

MyFrame* LauncherTest::BuildFrame()
{
    MakeFrameUnshown();
    frame->Show(true);
    wxTheApp->SetTopWindow(frame);
    EXPECT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
    // The pages and tabs not seen at start-up are made while the launcher waits for input; the
    // tests start from there, as a user's first click comes after it.
    EXPECT_TRUE(WaitFor([&] { return frame->IsAllBuilt(); }));
    Pump(100);
    return frame;
}

void LauncherTest::TearDown()
{
    // A pointer left over a tool would hover the next window's tool. Moved through GDK, which
    // needs no window: a test may have destroyed its own, and the toolkit's simulator then warns.
    GdkDisplay* display = gdk_display_get_default();
    gdk_device_warp(gdk_seat_get_pointer(gdk_display_get_default_seat(display)),
                    gdk_display_get_default_screen(display), 1270, 1010);
    gdk_display_flush(display);
    if (frame != nullptr)
    {
        frame->Destroy();
        Pump(30);
        frame = nullptr;
    }
    fs::current_path(oldCwd);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
