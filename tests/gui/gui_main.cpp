// Entry of the GUI tests: a plain wxApp on the X server in DISPLAY, and the shared fixture.
#include "tests/gui/gui_fixture.h"

#include "launch/play.h"
#include "pages/page_blocks.h"

#include <gmock/gmock.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Toolkit asserts, including an unmet wxTEST_DIALOG expectation, fail the running test.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "toolkit assert in " << func.utf8_str().data() << ": "
                                                 << cond.utf8_str().data() << " " << msg.utf8_str().data();
}
std::vector<std::string> toolkitWarnings;

// GTK logs structured, so only a writer sees its criticals; it still prints them as usual.
GLogWriterOutput RecordToolkitWarnings(GLogLevelFlags level, const GLogField* fields, gsize count,
                                       gpointer data)
{
    if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0)
    {
        std::string domain;
        std::string message;
        for (gsize i = 0; i < count; ++i)
        {
            const std::string key = fields[i].key;
            const auto* value = static_cast<const char*>(fields[i].value);
            if (fields[i].length < 0 && (key == "GLIB_DOMAIN" || key == "MESSAGE"))
                (key == "GLIB_DOMAIN" ? domain : message) = value;
        }
        toolkitWarnings.push_back(domain + ": " + message);
    }
    return g_log_writer_default(level, fields, count, data);
}
} // namespace

std::vector<std::string>& ToolkitWarnings()
{
    return toolkitWarnings;
}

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

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path)
{
    return fs::exists(fs::symlink_status(path));
}

void LauncherTest::SetUp()
{
    char pattern[] = "/tmp/ostrel-gui-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::copy(fs::path(OSTREL_TEST_SOURCE_DIR) / "Images", fs::path(dir) / "Images");
    fs::create_directory(fs::path(dir) / "Brannox");
    fs::create_directory(fs::path(dir) / "Corvane");
    oldCwd = fs::current_path();
    fs::current_path(dir);
}

MyFrame* LauncherTest::BuildFrame()
{
    frame = new MyFrame("Corvane Launcher", wxPoint(50, 50), wxSize(800, 650));
    frame->Show(true);
    wxTheApp->SetTopWindow(frame);
    EXPECT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
    Pump(100);
    return frame;
}

void LauncherTest::TearDown()
{
    // A pointer left over a tool would show its (empty) help in the next window's status bar.
    wxUIActionSimulator().MouseMove(1270, 1010);
    SetFolderChooserForTesting(nullptr);
    SetLauncherExitForTesting(nullptr);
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

AsNobody::AsNobody()
{
    const passwd* nobody = ::getpwnam("nobody");
    EXPECT_NE(nobody, nullptr);
    if (nobody == nullptr)
        return;
    EXPECT_EQ(::setegid(nobody->pw_gid), 0);
    EXPECT_EQ(::seteuid(nobody->pw_uid), 0);
}

AsNobody::~AsNobody()
{
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    if (const char* display = std::getenv("OSTREL_TEST_DISPLAY"))
        ::setenv("DISPLAY", display, 1);
    ::setenv("GDK_BACKEND", "x11", 1);
    ::setenv("NO_AT_BRIDGE", "1", 0);
    // Paths must round-trip as bytes whatever the locale; test the hardest case, none at all.
    for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE"})
        ::unsetenv(name);

    g_log_set_writer_func(RecordToolkitWarnings, nullptr, nullptr);
    wxSetAssertHandler(FailOnAssert);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "gui_tests: cannot start the toolkit; is DISPLAY set to a running X server?\n");
        return 1;
    }
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
