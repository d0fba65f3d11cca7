// Program entry: answer the command line, prepare the toolkit (GTK's X11 backend on Linux), then let
// the toolkit create MyApp and run it.
#include "app/my_app.h"

#include "platform/language.h"
#include "system/startup.h"
#include "platform/platform.h"

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/msgout.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(MyApp);

namespace
{
// The arguments the parser is to see: all of them, or where unknown ones are ignored (see
// kIgnoreUnknownArguments) only the ones it knows.
std::vector<char*> ArgumentsToRead(int argc, char** argv)
{
    std::vector<char*> kept(argv, argv + argc);
    if (kIgnoreUnknownArguments)
        kept.erase(std::remove_if(kept.begin() + (argc > 0 ? 1 : 0), kept.end(),
                                  [](const char* argument)
                                  {
                                      const std::string text = argument;
                                      return text != "--help" && text != "-h" && text != "--version";
                                  }),
                   kept.end());
    return kept;
}

// --help's or --version's text: on standard output, or in a box when nobody would see that.
void Answer(const std::string& text, bool console)
{
    if (console)
        std::fputs(text.c_str(), stdout);
    else
        ShowStartupText(text);
}

// Read before the toolkit starts, so --help and --version work without a display. Returns false with
// the exit status when the launcher is not to start: 0 after --help or --version, 2 for anything it
// does not know (usage on standard error), unless this system ignores what it does not know.
bool ReadCommandLine(int argc, char** argv, bool console, int& status)
{
    std::vector<char*> arguments = ArgumentsToRead(argc, argv);
    // Added one by one rather than from a table of narrow texts: no C locale is set yet to convert
    // a translated description from bytes.
    wxCmdLineParser parser(static_cast<int>(arguments.size()), arguments.data());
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
        Answer(std::string(parser.GetUsageString().utf8_str()), console);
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
        Answer(std::string("ostrel-launcher ") + OSTREL_VERSION + "\n", console);
        status = 0;
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    const bool console = UseParentConsole();
    int status = 0;
    {
        // Before the command line, so that --help speaks the user's language too. The toolkit finds
        // its catalogs through its standard paths, which want an application object: a console one
        // stands in until wxEntry makes MyApp.
        wxAppConsole beforeToolkit;
        UseSystemLanguage();
        if (!ReadCommandLine(argc, argv, console, status))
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
