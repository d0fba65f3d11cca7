// "Find Game Data": the data search for one engine, shown while it runs, with its finds to pick from.
#pragma once

#include "engines/ids.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class DataSearch;
class wxButton;
class wxDataViewEvent;
class wxDataViewListCtrl;
class wxTextCtrl;
class wxThreadEvent;

// The search starts with the dialog and stops with it. ShowModal returns wxID_OK when a folder was
// picked ("Use Folder" or a double-click on its row), wxID_CANCEL otherwise; nothing is stored here.
class FindDataDialog : public wxDialog
{
public:
    FindDataDialog(wxWindow* parent, EngineId engine);
    ~FindDataDialog() override;

    // The picked folder's bytes, as the search reached it.
    const std::string& ChosenFolder() const { return chosen_; }

    bool Searching() const { return search_ != nullptr || waitTimer_.IsRunning(); }
    // True while the dialog waits for a search abandoned earlier, still held up, to end before its
    // own starts: one search left in the background at most, however often Find is pressed.
    bool WaitingForLastSearch() const { return waitTimer_.IsRunning(); }
    wxDataViewListCtrl* Results() const { return results_; }
    wxTextCtrl* LookedIn() const { return lookedIn_; }

private:
    void OnWake(wxThreadEvent& event);
    void OnUseFolder(wxCommandEvent& event);
    void OnActivated(wxDataViewEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void StartSearch();
    void OnWaitTimer(wxTimerEvent& event);
    void TakeUpdate();
    void ShowProgress();
    void Pick(int row);
    void Finish(int code);

    EngineId engine_;
    std::unique_ptr<DataSearch> search_;
    std::atomic<bool> wakePending_{false};
    wxTimer waitTimer_;
    // The progress is shown at most about once a second: the texts of the newest update, when
    // they were last shown, and the timer that shows a change held back.
    wxString latestRoot_;
    wxString latestCount_;
    std::chrono::steady_clock::time_point progressShown_{};
    wxTimer progressTimer_;
    wxTextCtrl* rootText_;  // what is searched; the outcome once the search has ended
    wxTextCtrl* countText_; // folders looked at
    wxDataViewListCtrl* results_;
    wxTextCtrl* lookedIn_; // where the search looked, shown instead of the list when it found nothing
    wxButton* useButton_;
    wxButton* cancelButton_;
    std::vector<std::string> finds_; // the bytes of each row's folder
    std::string chosen_;
};
