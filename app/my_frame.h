// The main window: File menu, status bar, engine toolbar and the four engine pages.
#pragma once

#include "engines/ids.h"
#include "launch/check_runner.h"
#include "launch/launch_details.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <any>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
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
    void OnDetailsAnswer(unsigned request, const std::any& result);
    void CopyLaunchDetails();
    void OnDetailsTimeout(wxTimerEvent& event);

    // The launch-details copy in progress: its look-ups and data-folder checks run off the UI thread,
    // the copy is made when all have answered or when the timer ends the wait.
    std::optional<LaunchDetails> detailsPending;
    std::map<unsigned, std::ptrdiff_t> detailsRequests; // unanswered request -> data folder, or -1
    CheckRunner detailsChecks;
    wxTimer detailsTimer;
    std::string launcherFolder;
    double fontScale = 1.0;
    bool allBuilt = false;

    wxDECLARE_EVENT_TABLE();
};
