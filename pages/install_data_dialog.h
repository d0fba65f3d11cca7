// "Install Game Data": an install from an archive, a disc image or a folder into a folder of the
// player's choosing, run on its own thread with its progress shown, Cancel at every moment.
#pragma once

#include "engines/ids.h"
#include "launch/game_install.h"

#include <wx/dialog.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

class wxButton;
class wxGauge;
class wxTextCtrl;
class wxThreadEvent;

class InstallDataDialog : public wxDialog
{
public:
    // `use` puts the installed data folder into the row, saves it and returns what the dialog says.
    InstallDataDialog(wxWindow* parent, EngineId engine, std::function<wxString(const std::string&)> use);
    ~InstallDataDialog() override; // cancels an install under way and waits for it to take its files back

    // The default destination: Games/<game name> in the home folder.
    static std::string DefaultDestination(EngineId engine);

    bool Installing() const { return install_ != nullptr; }
    wxTextCtrl* Source() const { return sourceText_; }
    wxTextCtrl* Destination() const { return destinationText_; }
    wxTextCtrl* Outcome() const { return outcomeText_; }
    wxButton* InstallButton() const { return installButton_; }
    wxButton* RemoveButton() const { return removeButton_; }
    wxButton* CancelButton() const { return cancelButton_; }
    const std::string& InstalledFolder() const { return installed_; }

    // Starts the install of what the fields name; false (with the reason shown) when it cannot.
    bool StartInstall(bool askBeforeNonEmpty = true);

private:
    void OnChooseFile(wxCommandEvent& event);
    void OnChooseFolder(wxCommandEvent& event);
    void OnChooseDestination(wxCommandEvent& event);
    void OnInstall(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnWake(wxThreadEvent& event);
    void TakeUpdate();
    void ShowProgress(const InstallProgress& progress);
    void Ended(const InstallOutcome& outcome);
    void SetInputsEnabled(bool enabled);
    void Say(const wxString& text);

    EngineId engine_;
    std::function<wxString(const std::string&)> use_;
    std::unique_ptr<GameInstall> install_;
    std::atomic<bool> wakePending_{false};
    bool closing_ = false; // Cancel or the window's close while installing: end once the install has
    std::chrono::steady_clock::time_point writingSince_;
    bool writing_ = false;
    std::shared_ptr<InstallTarget> notTheGame_; // what a source without the game wrote, for Remove
    std::string installed_;

    wxTextCtrl* sourceText_;
    wxTextCtrl* destinationText_;
    wxButton* chooseFileButton_;
    wxButton* chooseFolderButton_;
    wxButton* chooseDestinationButton_;
    wxTextCtrl* outcomeText_;
    wxGauge* gauge_;
    wxTextCtrl* countText_;
    wxTextCtrl* currentText_;
    wxTextCtrl* timeText_;
    wxButton* installButton_;
    wxButton* removeButton_;
    wxButton* cancelButton_;
};
