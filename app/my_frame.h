// The main window: File menu, status bar, engine toolbar and the four engine pages.
#pragma once

#include "engines/ids.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <string>

class Brannox;
class Corvane;
class Halvex;
class Ruskel;

class MyFrame : public wxFrame
{
public:
    MyFrame(const wxString& title, const wxPoint& position, const wxSize& size);
    ~MyFrame() override;

    // False only when the current directory could not be read and the window was left unbuilt.
    bool IsBuilt() const { return brannoxPage != nullptr; }

    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnCopyLaunchDetails(wxCommandEvent& event);
    void OnSelectBrannox(wxCommandEvent& event);
    void OnSelectCorvane(wxCommandEvent& event);
    void OnSelectHalvex(wxCommandEvent& event);
    void OnSelectRuskel(wxCommandEvent& event);
    void OnEngineKey(wxCommandEvent& event);
    void OnTabKey(wxCommandEvent& event);
    void OnFileMenuKey(wxCommandEvent& event);

    // The Brannox page is made before the window shows; the others on their first selection, or
    // earlier while the launcher waits for input (null until then).
    Brannox* brannoxPage = nullptr;
    Corvane* corvanePage = nullptr;
    Halvex* halvexPage = nullptr;
    Ruskel* ruskelPage = nullptr;

    // True once every page and tab panel is made.
    bool IsAllBuilt() const { return allBuilt; }

    wxToolBar* OnCreateToolBar(long style, wxWindowID id, const wxString& name) override;
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;

private:
    // Makes the page of `engine` if it is not made yet, fitted to the font and hidden.
    wxWindow* BuildPage(EngineId engine);
    // Makes the first page or tab panel not made yet; false when all are.
    bool BuildNextUnseen();
    void OnFirstPaint(wxPaintEvent& event);
    void OnFirstActivate(wxActivateEvent& event);
    void OnBuildAhead(wxIdleEvent& event);
    void SelectEngine(EngineId engine);
    void CopyLaunchDetails(unsigned generation);
    void OnDetailsTimeout(wxTimerEvent& event);

    // The launch-details copy in progress: its data-folder checks run on a thread of their own.
    struct DetailsJob;
    std::shared_ptr<DetailsJob> detailsJob;
    wxTimer detailsTimer;
    std::string launcherFolder;
    double fontScale = 1.0;
    bool allBuilt = false;

    wxDECLARE_EVENT_TABLE();
};
