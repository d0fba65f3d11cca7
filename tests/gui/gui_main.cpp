// Entry of the GUI tests: a plain wxApp on the X server in DISPLAY; toolkit asserts fail the test.
#include <gmock/gmock.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    if (const char* display = std::getenv("OSTREL_TEST_DISPLAY"))
        ::setenv("DISPLAY", display, 1);
    ::setenv("GDK_BACKEND", "x11", 1);
    ::setenv("NO_AT_BRIDGE", "1", 0);
    // Paths must round-trip as bytes whatever the locale; test the hardest case, none at all. The
    // language tests keep the locale their ctest entry sets.
    if (std::getenv("OSTREL_TEST_KEEP_LOCALE") == nullptr)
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
