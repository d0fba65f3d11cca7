// The "Install Game Data" dialog. As in "Find Game Data", the install thread only queues a wake-up
// (at most one waiting); the window takes the progress on its own thread, so it stays live, and
// Cancel waits for the install's own end, which has taken back its files by then.
#include "pages/install_data_dialog.h"

#include "engines/engine_table.h"
#include "platform/files.h"
#include "platform/install_target.h"
#include "platform/language.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "platform/search_system.h"
#include "system/features.h"
#include "platform/accessibility.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
// Gauge units for the whole install: a fraction done of 0.4567 shows as 456 of 1000.
constexpr int kGaugeRange = 1000;

// A borderless read-only line with an accessible name, so a screen reader reads a progress line
// when Tab reaches it; its width comes from the sizer it is added to.
wxTextCtrl* ReadOnlyText(wxWindow* parent, const wxString& name)
{
    auto* text = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY | wxBORDER_NONE);
    SetAccessibleName(text, name);
    return text;
}

// Whole minutes, then seconds padded to two digits: 125 gives "2:05" and 59 gives "0:59".
wxString MinutesAndSeconds(long long seconds)
{
    return wxString::Format("%lld:%02lld", seconds / 60, seconds % 60);
}
} // namespace

// The check callback may run off the UI thread, so it only posts OnDestinationChecked through
// CallAfter, capturing the request number and result by value.
InstallDataDialog::InstallDataDialog(wxWindow* parent, EngineId engine,
                                     std::function<wxString(const std::string&)> use)
    : wxDialog(parent, wxID_ANY, _("Install Game Data"), wxDefaultPosition, wxSize(640, 400),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      engine_(engine), use_(std::move(use)),
      checks_([this](unsigned request, const std::any& result)
              { CallAfter([this, request, result] { OnDestinationChecked(request, result); }); })
{
    SetDialogRole(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Three columns (label, field, buttons) with 8-pixel gaps; only the field column grows when
    // the dialog is resized.
    auto* grid = new wxFlexGridSizer(3, 8, 8);
    grid->AddGrowableCol(1);

    // Creation order is the Tab order: each field, then its buttons.
    auto* sourceLabel = new wxStaticText(this, wxID_ANY, _("Install from:"));
    sourceText_ = new wxTextCtrl(this, wxID_ANY);
    SetLabelledBy(sourceText_, sourceLabel);
    SetAccessibleDescription(
        sourceText_, _("An archive (.zip, .7z, .tar), a disc image (.iso, .cue) or a folder such as a disc"));
    auto* sourceButtons = new wxBoxSizer(wxHORIZONTAL);
    chooseFileButton_ = new wxButton(this, wxID_ANY, _("File..."));
    SetAccessibleDescription(chooseFileButton_, _("Choose the archive or disc image to install from"));
    chooseFolderButton_ = new wxButton(this, wxID_ANY, _("Folder..."));
    SetAccessibleDescription(chooseFolderButton_, _("Choose a folder, such as a disc, to install from"));
    sourceButtons->Add(chooseFileButton_, 0, wxRIGHT, 4);
    sourceButtons->Add(chooseFolderButton_, 0);
    grid->Add(sourceLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(sourceText_, 1, wxEXPAND);
    grid->Add(sourceButtons, 0);

    auto* destinationLabel = new wxStaticText(this, wxID_ANY, _("Install into:"));
    // The destination's bytes are kept beside the field's display text, so a name that is not
    // UTF-8 survives as long as the field still shows it unchanged.
    chosenDestination_ = DefaultDestination(engine);
    destinationText_ = new wxTextCtrl(this, wxID_ANY, BytesToDisplay(chosenDestination_));
    SetLabelledBy(destinationText_, destinationLabel);
    chooseDestinationButton_ = new wxButton(this, wxID_ANY, _("Browse"));
    SetAccessibleDescription(chooseDestinationButton_, wxString::Format(_("Choose the folder for %s"),
                                                                        AccessibleName(destinationText_)));
    grid->Add(destinationLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(destinationText_, 1, wxEXPAND);
    grid->Add(chooseDestinationButton_, 0);
    column->Add(grid, 0, wxEXPAND | wxALL, 8);

    // The progress and the outcome: read-only texts in the Tab order, as in "Find Game Data", so that
    // a screen reader reads them.
    outcomeText_ = new wxTextCtrl(
        this, wxID_ANY,
        wxString::Format(_("Choose what to install the %s game data from."), EngineRow(engine).name),
        wxDefaultPosition, wxSize(-1, 72), wxTE_READONLY | wxTE_MULTILINE);
    SetAccessibleName(outcomeText_, _("Install"));
    column->Add(outcomeText_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    gauge_ = new wxGauge(this, wxID_ANY, kGaugeRange);
    SetAccessibleName(gauge_, _("Progress"));
    column->Add(gauge_, 0, wxEXPAND | wxALL, 8);
    countText_ = ReadOnlyText(this, _("Written"));
    currentText_ = ReadOnlyText(this, _("Current file"));
    timeText_ = ReadOnlyText(this, _("Time left"));
    for (wxTextCtrl* text : {countText_, currentText_, timeText_})
        column->Add(text, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    removeButton_ = new wxButton(this, wxID_ANY, _("Remove Installed Files"));
    installButton_ = new wxButton(this, wxID_ANY, _("Install"));
    cancelButton_ = new wxButton(this, wxID_ANY, _("Cancel"));
    // Shown only after an install ends as NotTheGame, when there are written files to take back.
    removeButton_->Hide();
    buttons->Add(removeButton_, 0, wxRIGHT, 8);
    // Keeps Remove at the left edge and pushes Install and Cancel to the right.
    buttons->AddStretchSpacer();
    buttons->Add(installButton_, 0, wxRIGHT, 8);
    buttons->Add(cancelButton_, 0);
    column->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(column);
    // Escape acts as the Cancel button, so it reaches OnCancel and waits for a running install
    // instead of closing over it.
    SetEscapeId(cancelButton_->GetId());
    installButton_->SetDefault();
    // Deferred to the event loop, so the focus is set after construction has finished.
    CallAfter([this] { sourceText_->SetFocus(); });

    chooseFileButton_->Bind(wxEVT_BUTTON, &InstallDataDialog::OnChooseFile, this);
    chooseFolderButton_->Bind(wxEVT_BUTTON, &InstallDataDialog::OnChooseFolder, this);
    chooseDestinationButton_->Bind(wxEVT_BUTTON, &InstallDataDialog::OnChooseDestination, this);
    installButton_->Bind(wxEVT_BUTTON, &InstallDataDialog::OnInstall, this);
    removeButton_->Bind(wxEVT_BUTTON, &InstallDataDialog::OnRemove, this);
    cancelButton_->Bind(wxEVT_BUTTON, &InstallDataDialog::OnCancel, this);
    // The close box takes the same path as Cancel; the event is handled here and not skipped.
    Bind(wxEVT_CLOSE_WINDOW, &InstallDataDialog::OnClose, this);
    // Wake-ups queued by the install thread arrive here on the UI thread.
    Bind(wxEVT_THREAD, &InstallDataDialog::OnWake, this);
}

// Destroying the install cancels it and waits: it stops at its next read or block and removes what
// it wrote before the launcher can end. A destination check still running is left to end on its
// own (nothing is written before its answer), and its answer dropped.
InstallDataDialog::~InstallDataDialog()
{
    checks_.Stop();
}

// Uses the bytes from the last chooser while the field still shows exactly their display form;
// once the player edits the field, the typed text is converted instead, with white space trimmed
// from both ends.
std::string InstallDataDialog::FieldBytes(const wxString& shown, const std::string& chosen)
{
    if (!chosen.empty() && shown == BytesToDisplay(chosen))
        return chosen;
    return FolderToBytes(shown.Strip(wxString::both));
}

// The result is JoinPath(home, "Games") joined with the engine's table name: a home of /home/user
// gives /home/user/Games/ followed by that name.
std::string InstallDataDialog::DefaultDestination(EngineId engine)
{
    // The home's own bytes ($HOME, %USERPROFILE%): the toolkit's answer is text, and read only once.
    std::string home = SystemFolderPath(SystemFolder::Home);
    // Falls back to the toolkit's home folder only when the system lookup returns nothing.
    if (home.empty())
        home = FolderToBytes(wxGetHomeDir());
    return JoinPath(JoinPath(home, "Games"), EngineRow(engine).name);
}

void InstallDataDialog::OnChooseFile(wxCommandEvent&)
{
    // The first filter entry lists each extension in both cases. Setup programs (.exe) are added
    // only where kSetupProgramsOnThisSystem holds, and a second entry shows all files.
    wxFileDialog dialog(
        this, _("Choose the archive or disc image to install from"), wxEmptyString, wxEmptyString,
        _("Archives and disc images") +
            "|*.zip;*.ZIP;*.7z;*.7Z;*.tar;*.tar.*;*.tgz;*.TAR;*.iso;*.ISO;*.cue;*.CUE;*.bin;*.BIN" +
            (kSetupProgramsOnThisSystem ? ";*.exe;*.EXE|" : "|") + _("All files") + "|*",
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    std::string file;
    // The chooser opens at the source field's bytes. On OK the bytes and the shown text are both
    // replaced; on cancel neither changes.
    if (GetPlatform().ChooseFile(dialog, FieldBytes(sourceText_->GetValue(), chosenSource_), file))
    {
        chosenSource_ = file;
        sourceText_->SetValue(BytesToDisplay(file));
    }
}

void InstallDataDialog::OnChooseFolder(wxCommandEvent&)
{
    wxDirDialog dialog(this, _("Choose a folder, such as a disc, to install from"));
    std::string folder;
    if (GetPlatform().ChooseFolder(dialog, FieldBytes(sourceText_->GetValue(), chosenSource_), folder))
    {
        chosenSource_ = folder;
        sourceText_->SetValue(BytesToDisplay(folder));
    }
}

void InstallDataDialog::OnChooseDestination(wxCommandEvent&)
{
    wxDirDialog dialog(this, _("Choose the folder to install into"), destinationText_->GetValue());
    std::string folder;
    // Opens at the destination field's bytes, which are the chosen bytes if the text is unedited,
    // and keeps the new choice as bytes, as the source choosers do.
    if (GetPlatform().ChooseFolder(dialog, FieldBytes(destinationText_->GetValue(), chosenDestination_),
                                   folder))
    {
        chosenDestination_ = folder;
        destinationText_->SetValue(BytesToDisplay(folder));
    }
}

void InstallDataDialog::OnInstall(wxCommandEvent&)
{
    StartInstall();
}

bool InstallDataDialog::StartInstall(bool askBeforeNonEmpty)
{
    // Only one check or install at a time: a second start while either runs does nothing and
    // returns false.
    if (install_ || checking_)
        return false;
    InstallRequest request;
    request.engine = engine_;
    request.source = FieldBytes(sourceText_->GetValue(), chosenSource_);
    request.destination = FieldBytes(destinationText_->GetValue(), chosenDestination_);
    // A source field holding only white space is empty after FieldBytes trims it, and is refused
    // here.
    if (request.source.empty())
    {
        Say(_("Choose what to install from first."));
        return false;
    }
    // A relative destination such as "Games/Halvex" is refused before anything is looked at.
    if (!wxIsAbsolutePath(BytesToDisplay(request.destination)))
    {
        Say(_("The folder to install into must be a full path."));
        return false;
    }
    // Both may sit on a hung mount: looked at off the UI thread, nothing written until the answer.
    checking_ = true;
    askBeforeNonEmpty_ = askBeforeNonEmpty;
    pending_ = request;
    SetInputsEnabled(false);
    Say(_("Looking at the destination folder..."));
    // The returned number is matched in OnDestinationChecked, so only the latest request's answer
    // counts. The lambda captures copies of both paths because it runs off the UI thread.
    checkRequest_ =
        checks_.Request("install into " + request.destination,
                        [source = request.source, destination = request.destination]
                        {
                            // Whether a setup program, whether the destination is empty
                            return std::any(std::make_pair(KindOfSource(source) == SourceKind::Installer,
                                                           FolderIsEmptyOrMissing(destination)));
                        });
    return true;
}

void InstallDataDialog::OnDestinationChecked(unsigned request, const std::any& result)
{
    // A later request's answer is the one awaited; after Cancel, none is.
    if (!checking_ || request != checkRequest_)
        return;
    // Cleared first, so each path out of this method leaves StartInstall free to run again.
    checking_ = false;
    // Must name the exact type the check lambda returns; any other type makes std::any_cast throw
    // std::bad_any_cast.
    const auto [setupProgram, emptyOrMissing] = std::any_cast<std::pair<bool, bool>>(result);
    InstallRequest install = std::move(pending_);
    // Each early return below re-enables the inputs, because no install starts on those paths.
    if (!emptyOrMissing)
    {
        SetInputsEnabled(true);
        // innoextract's files could not be told from the player's, so there is nothing to agree to.
        if (setupProgram)
        {
            Say(wxString::Format(_("A setup program is unpacked only into an empty folder: %s"),
                                 BytesToDisplay(install.destination)));
            return;
        }
        // Never written into without the player's say; what is there stays, nothing is replaced.
        if (askBeforeNonEmpty_ &&
            wxMessageBox(wxString::Format(_("%s already holds files. Install into it anyway? The files there "
                                            "are kept, and none is replaced."),
                                          BytesToDisplay(install.destination)),
                         _("Install Game Data"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        {
            Say(wxString::Format(_("Choose what to install the %s game data from."),
                                 EngineRow(engine_).name));
            return;
        }
        // Reached only when the player said Yes, or when no question was wanted, so the install is
        // told it is writing among existing files.
        install.intoNonEmpty = true;
    }
    // An empty or missing destination goes straight to the install, with intoNonEmpty as the
    // request had it.
    BeginInstall(std::move(install));
}

void InstallDataDialog::BeginInstall(InstallRequest request)
{
    // Clears what a previous install in this same dialog left behind: its Remove offer, its
    // installed folder, its timer start, the gauge and the progress lines.
    notTheGame_.reset();
    removeButton_->Hide();
    installed_.clear();
    writing_ = false;
    gauge_->SetValue(0);
    countText_->ChangeValue(wxEmptyString);
    currentText_->ChangeValue(wxEmptyString);
    timeText_->ChangeValue(wxEmptyString);
    Say(_("Reading the source..."));
    SetInputsEnabled(false);
    // This callback runs on the install thread. The exchange queues a wxThreadEvent only when none
    // is pending, so a burst of updates costs one event.
    install_ = std::make_unique<GameInstall>(std::move(request),
                                             [this]
                                             {
                                                 if (!wakePending_.exchange(true))
                                                     wxQueueEvent(this, new wxThreadEvent());
                                             });
    // Cancel stays enabled while the inputs are disabled, so it takes the focus.
    cancelButton_->SetFocus();
}

void InstallDataDialog::OnWake(wxThreadEvent&)
{
    // Cleared before taking the update, so a wake arriving during TakeUpdate queues a fresh event
    // instead of being lost.
    wakePending_.store(false);
    TakeUpdate();
}

void InstallDataDialog::TakeUpdate()
{
    // A wake queued before the end may arrive after install_ was reset; it is ignored.
    if (!install_)
        return;
    const GameInstall::Update update = install_->TakeUpdate();
    if (!update.ended)
    {
        ShowProgress(update.progress);
        return;
    }
    install_.reset(); // the thread has ended: this only joins it
    Ended(update.outcome);
}

void InstallDataDialog::ShowProgress(const InstallProgress& progress)
{
    // While cancelling, progress is not shown, so "Cancelling..." stays in the outcome text.
    if (closing_)
        return;
    if (progress.phase == InstallPhase::Reading)
    {
        // The total is not known while reading, so the gauge pulses and the count shows files
        // found so far.
        countText_->ChangeValue(
            wxString::Format(_("%s files in the source"), std::to_string(progress.filesTotal)));
        gauge_->Pulse();
        return;
    }
    if (progress.phase == InstallPhase::Checking)
    {
        Say(_("Checking the installed files..."));
        gauge_->SetValue(kGaugeRange);
        timeText_->ChangeValue(wxEmptyString);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The time-left clock starts at the first writing update, so reading time is not counted in
    // the estimate.
    if (!writing_)
    {
        writing_ = true;
        writingSince_ = now;
        Say(_("Installing..."));
    }
    // A zero byte total gives 0 rather than a division by zero.
    const double done = progress.bytesTotal > 0 ? static_cast<double>(progress.bytesDone) /
                                                      static_cast<double>(progress.bytesTotal)
                                                : 0.0;
    // Clamped, so a done count above the total still shows at most a full gauge.
    gauge_->SetValue(static_cast<int>(std::min(1.0, done) * kGaugeRange));
    countText_->ChangeValue(FillIn(_("%s of %s files, %s of %s"),
                                   {std::to_string(progress.filesDone), std::to_string(progress.filesTotal),
                                    ShownSize(progress.bytesDone), ShownSize(progress.bytesTotal)}));
    currentText_->ChangeValue(BytesToDisplay(progress.currentFile));
    const double seconds = std::chrono::duration<double>(now - writingSince_).count();
    // Remaining time is elapsed × (1 − done) / done, rounded: 30 s at 0.25 done gives 90 s, shown
    // as "1:30". Nothing is shown before 1% and one second, when the ratio would swing widely.
    if (done > 0.01 && seconds > 1.0)
        timeText_->ChangeValue(
            wxString::Format(_("About %s left"),
                             MinutesAndSeconds(static_cast<long long>(seconds * (1.0 - done) / done + 0.5))));
}

void InstallDataDialog::Ended(const InstallOutcome& outcome)
{
    SetInputsEnabled(true);
    timeText_->ChangeValue(wxEmptyString);
    currentText_->ChangeValue(wxEmptyString);
    // After Cancel or the close box, the dialog ends as cancelled once the install has ended,
    // whatever the outcome.
    if (closing_)
    {
        SetReturnCode(wxID_CANCEL);
        if (IsModal())
            EndModal(wxID_CANCEL);
        else
            Hide();
        return;
    }
    // From now on the button closes; OnCancel then returns OK only when installed_ holds a folder.
    cancelButton_->SetLabel(_("Close"));
    switch (outcome.end)
    {
    case InstallEnd::Installed:
        // Kept for the return code and read by nothing else here.
        installed_ = outcome.dataFolder;
        gauge_->SetValue(kGaugeRange);
        Say(FillIn(_("Installed %s files (%s)."),
                   {std::to_string(outcome.filesWritten), ShownSize(outcome.bytesWritten)}) +
            "\n" + (use_ ? use_(outcome.dataFolder) : wxString()));
        break;
    case InstallEnd::NotTheGame:
        // Holds what was written, so Remove Installed Files can take it back later.
        notTheGame_ = outcome.written;
        Say(wxString::FromUTF8(outcome.message) + "\n" +
            _("Remove Installed Files takes back what this install wrote."));
        removeButton_->Show();
        // Relays out the sizers so the shown button gets its room.
        Layout();
        break;
    case InstallEnd::Cancelled:
        gauge_->SetValue(0);
        Say(_("The install was cancelled; what it wrote was removed."));
        break;
    case InstallEnd::Failed:
        gauge_->SetValue(0);
        Say(wxString::FromUTF8(outcome.message) + "\n" + _("Nothing was left behind."));
        break;
    }
    cancelButton_->SetFocus();
}

void InstallDataDialog::OnRemove(wxCommandEvent&)
{
    // Hidden and reset either way, so a second press cannot remove twice.
    if (notTheGame_)
        notTheGame_->RemoveWritten();
    notTheGame_.reset();
    removeButton_->Hide();
    Layout();
    Say(_("The installed files were removed."));
    cancelButton_->SetFocus();
}

void InstallDataDialog::OnCancel(wxCommandEvent&)
{
    // While installing, the dialog does not end here; Ended finishes it once the install has taken
    // back its files.
    if (install_)
    {
        // Stops at the next read or block; the dialog ends when the install has taken back its files.
        closing_ = true;
        install_->Cancel();
        // Disabled so a second press cannot cancel again while the first cancel completes.
        cancelButton_->Disable();
        Say(_("Cancelling..."));
        return;
    }
    checking_ = false; // nothing written yet: the check's answer, when it comes, is dropped
    // installed_ is cleared at each BeginInstall, so a successful install followed by a failed one
    // in the same dialog returns Cancel.
    SetReturnCode(installed_.empty() ? wxID_CANCEL : wxID_OK);
    // Works whether the dialog was shown modal or not: modal shows end with the code, others are
    // only hidden.
    if (IsModal())
        EndModal(GetReturnCode());
    else
        Hide();
}

void InstallDataDialog::OnClose(wxCloseEvent&)
{
    wxCommandEvent ignored;
    OnCancel(ignored);
}

// Cancel and Remove are left out, so Cancel stays usable during a check or an install.
void InstallDataDialog::SetInputsEnabled(bool enabled)
{
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{sourceText_, destinationText_, chooseFileButton_,
                                          chooseFolderButton_, chooseDestinationButton_, installButton_})
        window->Enable(enabled);
}

// Every status message goes to the one read-only outcome text; ChangeValue sends no text event.
void InstallDataDialog::Say(const wxString& text)
{
    outcomeText_->ChangeValue(text);
}
