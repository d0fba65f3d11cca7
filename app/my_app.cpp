// Start-up: the main window at its fixed place and size, raised by later starts in this folder.
#include "app/my_app.h"

#include "app/my_frame.h"
#include "platform/platform.h"

#include <wx/intl.h>
#include <wx/toplevel.h>

bool MyApp::OnInit()
{
    // Deliberately not wxApp::OnInit: main() has read the command line before the toolkit started.
    // Deliberate: "Corvane Launcher" is the title until the frame sets the Brannox one; fixed place and size.
    // TRANSLATORS: the window's title for a moment at start-up.
    auto* frame = new MyFrame(_("Corvane Launcher"), wxPoint(50, 50), wxSize(800, 650));
    if (!frame->IsBuilt())
    {
        // The current directory could not be read; the box has said why.
        frame->Destroy();
        return false;
    }
    frame->Show(true);
    SetTopWindow(frame);
    // Later starts in this folder raise this window. Set up after the window is shown, so the first
    // map waits for none of it.
    CallAfter(
        []
        {
            GetPlatform().AnswerLaterStarts(
                []
                {
                    if (auto* window = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow()))
                    {
                        if (window->IsIconized())
                            window->Iconize(false);
                        window->Raise();
                    }
                });
        });
    return true;
}
