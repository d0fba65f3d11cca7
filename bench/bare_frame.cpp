// The toolkit's floor for the start-up benchmark: the launcher's frame with nothing on it.
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/app.h>

class BareApp : public wxApp
{
public:
    bool OnInit() override
    {
        // Same place, size, menu, status bar and toolbar orientation as the launcher's frame.
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare frame", wxPoint(50, 50), wxSize(800, 650));
        auto* fileMenu = new wxMenu;
        fileMenu->Append(wxID_ABOUT, "&About...");
        fileMenu->AppendSeparator();
        fileMenu->Append(wxID_EXIT, "E&xit");
        auto* menuBar = new wxMenuBar;
        menuBar->Append(fileMenu, "&File");
        frame->SetMenuBar(menuBar);
        frame->CreateStatusBar(1);
        frame->SetStatusText("Bare frame", 0);
        frame->CreateToolBar(wxTB_VERTICAL, wxID_ANY)->Realize();
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
