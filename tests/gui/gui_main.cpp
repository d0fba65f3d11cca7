// Entry of the GUI tests: a plain wxApp on the X server in DISPLAY; toolkit asserts fail the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// Toolkit asserts, including an unmet wxTEST_DIALOG expectation, fail the running test.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "toolkit assert in " << func.utf8_str().data() << ": "
                                                 << cond.utf8_str().data() << " " << msg.utf8_str().data();
}
} // namespace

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
