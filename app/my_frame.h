// The main window: File menu, status bar, engine toolbar and the four engine pages.
#pragma once

#include "engines/ids.h"
#include "launch/check_runner.h"
#include "launch/launch_details.h"
#include "pages/made_when_needed.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <any>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

class MyFrame : public wxFrame
{
public:
    MyFrame(const wxString& title, const wxPoint& position, const wxSize& size);
    ~MyFrame() override;

    // False only when the current directory could not be read and the window was left unbuilt.
    bool IsBuilt() const { return pages[ENGINE_BRANNOX] != nullptr; }

    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnCopyLaunchDetails(wxCommandEvent& event);
    void OnSelectBrannox(wxCommandEvent& event);
    void OnSelectCorvane(wxCommandEvent& event);
    void OnSelectHalvex(wxCommandEvent& event);
    void OnSelectRuskel(wxCommandEvent& event);
    void OnPlay(wxCommandEvent& event); // every page's Play button
    void OnEngineKey(wxCommandEvent& event);
    void OnTabKey(wxCommandEvent& event);
    void OnFileMenuKey(wxCommandEvent& event);

    // The page of `engine`. The Brannox page is made before the window shows; the others on their
    // first selection, or earlier while the launcher waits for input (null until then).
    wxWindow* Page(EngineId engine) const { return pages[engine]; }
    // The engine whose page is shown: what Play starts and Copy Launch Details reports.
    EngineId SelectedEngine() const { return selectedEngine; }

    // True while Play's checks run off the UI thread (its answer not yet handled).
    bool IsCheckingPlay() const { return playPending.has_value(); }

    // True once every page and tab panel is made.
    bool IsAllBuilt() const { return allBuilt; }
    // True once, after that, the check mark is loaded where a page has a box checked (a second
    // after the first frame): what a first switch could still wait for.
    bool IsCheckMarkReady() const { return checkMarkReady; }

    wxToolBar* OnCreateToolBar(long style, wxWindowID id, const wxString& name) override;
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;

private:
    // Makes the first page or tab panel not made yet; false when all are.
    bool BuildNextUnseen();
    void OnFirstPaint(wxPaintEvent& event);
    void OnFirstActivate(wxActivateEvent& event);
    void OnBuildAhead(wxIdleEvent& event);
    void OnLoadCheckMark(wxTimerEvent& event);
    void SelectEngine(EngineId engine);
    void OnDetailsAnswer(unsigned request, const std::any& result);
    void CopyLaunchDetails();
    void OnDetailsTimeout(wxTimerEvent& event);
    void OnPlayAnswer(unsigned request, const std::any& result);

    // The launch-details copy in progress: its look-ups and data-folder checks run off the UI thread,
    // the copy is made when all have answered or when the timer ends the wait.
    std::optional<LaunchDetails> detailsPending;
    std::map<unsigned, std::ptrdiff_t> detailsRequests; // unanswered request -> data folder, or -1
    CheckRunner detailsChecks;
    wxTimer detailsTimer;
    // Play's checks in flight: the engine they are for; a Play press meanwhile does nothing.
    std::optional<EngineId> playPending;
    unsigned playRequest = 0;
    CheckRunner playChecks;
    std::string launcherFolder;
    double fontScale = 1.0;
    // Indexed by engine; each page is made hidden and fitted to the font.
    MadeWhenNeeded<wxWindow, kEngineCount> pages;
    EngineId selectedEngine = ENGINE_BRANNOX;
    wxTimer checkMarkTimer;
    bool allBuilt = false;
    bool checkMarkReady = false;

    wxDECLARE_EVENT_TABLE();
};
