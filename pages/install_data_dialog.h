// "Install Game Data": an install from an archive, a disc image or a folder into a folder of the
// player's choosing, run on its own thread with its progress shown, Cancel at every moment.
#pragma once

#include "engines/ids.h"
#include "launch/check_runner.h"
#include "launch/game_install.h"

#include <wx/dialog.h>

#include <any>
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

    // Starts the install of what the fields name; false (with the reason shown) when it cannot. The
    // destination is looked at first off the UI thread (a hung mount must not freeze the window); a
    // folder with files is written into only once the player agreed, asked when that answer comes.
    bool StartInstall(bool askBeforeNonEmpty = true);
    bool CheckingDestination() const { return checking_; }

    // What a field holds as bytes: those the chooser gave while the field still shows them (a name
    // that is not UTF-8 does not survive the round trip through the text), else its text.
    static std::string FieldBytes(const wxString& shown, const std::string& chosen);

private:
    void OnChooseFile(wxCommandEvent& event);
    void OnChooseFolder(wxCommandEvent& event);
    void OnChooseDestination(wxCommandEvent& event);
    void OnInstall(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnWake(wxThreadEvent& event);
    void OnDestinationChecked(unsigned request, const std::any& result);
    void BeginInstall(InstallRequest request);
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
    std::string chosenSource_;      // the bytes of the file or folder last chosen for the source
    std::string chosenDestination_; // and for the destination
    bool checking_ = false;         // the destination is being looked at before the install
    bool askBeforeNonEmpty_ = true;
    InstallRequest pending_; // the install that waits for the destination's check
    unsigned checkRequest_ = 0;
    CheckRunner checks_; // last: stopped first, before the window it posts to goes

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
