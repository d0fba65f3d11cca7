// Program entry: answer the command line, prepare the toolkit (GTK's X11 backend on Linux), then let
// the toolkit create MyApp and run it.
#include "app/my_app.h"

#include "platform/language.h"
#include "system/startup.h"
#include "platform/platform.h"

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/msgout.h>

#include <cstdio>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(MyApp);

namespace
{
// Read before the toolkit starts, so --help and --version work without a display. Returns false with
// the exit status when the launcher is not to start: 0 after --help or --version, 2 for anything it
// does not know (usage on standard error).
bool ReadCommandLine(int argc, char** argv, int& status)
{
    // Added one by one rather than from a table of narrow texts: no C locale is set yet to convert
    // a translated description from bytes.
    wxCmdLineParser parser(argc, argv);
    parser.AddSwitch("h", "help", _("show this help and exit"), wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch(wxEmptyString, "version", _("show the version and exit"));
    parser.SetLogo(_("Sets up and starts the Ostrel game engines, working in the current directory."));

    // There is no application object yet to provide the parser's message output.
    wxMessageOutputStderr errors(stderr);
    wxMessageOutput* previous = wxMessageOutput::Set(&errors);
    const int result = parser.Parse(false);
    wxMessageOutput::Set(previous);

    if (result == -1)
    {
        std::fputs(parser.GetUsageString().utf8_str(), stdout);
        status = 0;
        return false;
    }
    if (result != 0)
    {
        std::fputs(parser.GetUsageString().utf8_str(), stderr);
        status = 2;
        return false;
    }
    if (parser.Found("version"))
    {
        std::printf("ostrel-launcher %s\n", OSTREL_VERSION);
        status = 0;
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    UseParentConsole();
    int status = 0;
    {
        // Before the command line, so that --help speaks the user's language too. The toolkit finds
        // its catalogs through its standard paths, which want an application object: a console one
        // stands in until wxEntry makes MyApp.
        wxAppConsole beforeToolkit;
        UseSystemLanguage();
        if (!ReadCommandLine(argc, argv, status))
            return status;
    }
    // A second start in the same launcher folder raises the running launcher's window and ends
    // here, before the toolkit, having read and written nothing of the folder.
    std::string folder;
    std::string reason;
    if (GetPlatform().CurrentDirectory(folder, reason) &&
        GetPlatform().ClaimLauncherFolder(folder) == LauncherClaim::RaisedOther)
        return 0;
    PrepareToolkit(); // must precede the toolkit's start
    return wxEntry(argc, argv);
}
