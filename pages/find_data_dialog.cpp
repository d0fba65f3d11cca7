// The "Find Game Data" dialog. The search thread only queues a wake-up (at most one waiting at a
// time); the window takes the progress and finds on its own thread, so it stays live throughout.
#include "pages/find_data_dialog.h"

#include "engines/engine_table.h"
#include "launch/data_search.h"
#include "platform/language.h"
#include "platform/accessibility.h"
#include "platform/path_text.h"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>

namespace
{
wxString FallVersionText(FallVersion version)
{
    switch (version)
    {
    case FallVersion::Correct:
        return _("version 213");
    case FallVersion::Wrong:
        return _("not version 213");
    case FallVersion::Missing:
        break;
    }
    return _("not found");
}

// The English text says "folders" whatever the count, as it always has.
wxString FoldersLookedAt(unsigned long long count)
{
    return wxString::Format(wxPLURAL("%llu folders looked at", "%llu folders looked at", count % 1000000),
                            count);
}
} // namespace

FindDataDialog::FindDataDialog(wxWindow* parent, EngineId engine)
    : wxDialog(parent, wxID_ANY, _("Find Game Data"), wxDefaultPosition, wxSize(640, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      engine_(engine), waitTimer_(this)
{
    // A dialog to a screen reader, as GTK's own dialogs are, not a plain frame.
    SetDialogRole(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The progress and the outcome are read-only texts in the Tab order, so that a screen reader
    // reads them; a static text changes silently and never takes the focus.
    rootText_ = new wxTextCtrl(this, wxID_ANY,
                               wxString::Format(_("Looking for the %s game data..."), EngineRow(engine).name),
                               wxDefaultPosition, wxDefaultSize, wxTE_READONLY | wxBORDER_NONE);
    SetAccessibleName(rootText_, _("Search"));
    countText_ = new wxTextCtrl(this, wxID_ANY, FoldersLookedAt(0), wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY | wxBORDER_NONE);
    SetAccessibleName(countText_, _("Progress"));
    column->Add(rootText_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    column->Add(countText_, 0, wxEXPAND | wxALL, 8);

    results_ = new wxDataViewListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxDV_SINGLE | wxDV_ROW_LINES);
    // A path too long for its column loses its middle to an ellipsis, never its end silently.
    wxDataViewColumn* folderColumn = results_->AppendTextColumn(_("Folder"), wxDATAVIEW_CELL_INERT, 440,
                                                                wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
    folderColumn->GetRenderer()->EnableEllipsize(wxELLIPSIZE_MIDDLE);
    wxDataViewColumn* fallColumn = nullptr;
    if (EngineRow(engine).checksFallVersion)
    {
        // As wide as its longest text in the user's language and font (the header's is bold).
        const wxFont bold = results_->GetFont().Bold();
        int widest = 0;
        results_->GetTextExtent("Fall.exe", &widest, nullptr, nullptr, nullptr, &bold);
        for (FallVersion version : {FallVersion::Correct, FallVersion::Wrong, FallVersion::Missing})
            widest = std::max(widest, results_->GetTextExtent(FallVersionText(version)).x);
        fallColumn = results_->AppendTextColumn("Fall.exe", wxDATAVIEW_CELL_INERT,
                                                widest + 4 * results_->GetCharWidth(), wxALIGN_LEFT,
                                                wxDATAVIEW_COL_RESIZABLE);
    }
    // The folder column takes what the other leaves of the list's width.
    results_->Bind(wxEVT_SIZE,
                   [this, folderColumn, fallColumn](wxSizeEvent& event)
                   {
                       event.Skip();
                       const int rest =
                           results_->GetClientSize().x - (fallColumn ? fallColumn->GetWidth() : 0);
                       folderColumn->SetWidth(std::max(rest, 10 * results_->GetCharWidth()));
                   });
    SetAccessibleName(results_, _("Folders found"));
    // A screen reader reads a row's cells without their headings: "not found" alone sounds like a
    // failure. Each cell is read after its heading ("Folder: ...", "Fall.exe: not found").
    std::vector<wxString> headings;
    for (unsigned pos = 0; pos < results_->GetColumnCount(); ++pos)
        // The field-and-value text of a chosen folder, with the value left empty: the heading and
        // what stands between it and a value in the user's language.
        headings.push_back(wxString::Format(_("%s: %s"), results_->GetColumn(pos)->GetTitle(), ""));
    ReadCellsWithHeadings(results_, headings);
    // "Use Folder" stays greyed until a row is selected, and a greyed button takes no focus: the
    // list says how to use a row. A screen reader reads it as the list takes the focus.
    SetAccessibleDescription(results_, _("Select a folder, then press Enter or Use Folder"));
    column->Add(results_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    lookedIn_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY);
    SetAccessibleName(lookedIn_, _("Places searched"));
    lookedIn_->Hide();
    column->Add(lookedIn_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    useButton_ = new wxButton(this, wxID_ANY, _("Use Folder"));
    cancelButton_ = new wxButton(this, wxID_ANY, _("Cancel"));
    buttons->AddStretchSpacer();
    buttons->Add(useButton_, 0, wxRIGHT, 8);
    buttons->Add(cancelButton_, 0);
    column->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(column);
    // Escape acts as Cancel (Close once the search has ended), as in every dialog.
    SetEscapeId(cancelButton_->GetId());
    // Opens with the focus on Cancel, though the texts above come first in the Tab order: a screen
    // reader says its new name, "Close", when the search ends.
    CallAfter([this] { cancelButton_->SetFocus(); });

    Bind(wxEVT_THREAD, &FindDataDialog::OnWake, this);
    progressTimer_.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { ShowProgress(); }, progressTimer_.GetId());
    useButton_->Bind(wxEVT_BUTTON, &FindDataDialog::OnUseFolder, this);
    useButton_->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event)
                     { event.Enable(results_->GetSelectedRow() != wxNOT_FOUND); });
    results_->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &FindDataDialog::OnActivated, this);
    cancelButton_->Bind(wxEVT_BUTTON, &FindDataDialog::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &FindDataDialog::OnClose, this);
    Bind(wxEVT_TIMER, &FindDataDialog::OnWaitTimer, this, waitTimer_.GetId());

    if (DataSearch::Running() == 0)
    {
        StartSearch();
        return;
    }
    // A search cancelled earlier is still held up in a slow folder: this one waits for it to end.
    rootText_->ChangeValue(_("The last search has not ended yet; this one starts when it does."));
    waitTimer_.Start(200);
}

void FindDataDialog::OnWaitTimer(wxTimerEvent&)
{
    if (DataSearch::Running() != 0)
        return;
    waitTimer_.Stop();
    rootText_->ChangeValue(wxString::Format(_("Looking for the %s game data..."), EngineRow(engine_).name));
    StartSearch();
}

void FindDataDialog::StartSearch()
{
    search_ = std::make_unique<DataSearch>(engine_, SearchHomeFromEnvironment(), SearchLimits{},
                                           [this]
                                           {
                                               if (!wakePending_.exchange(true))
                                                   wxQueueEvent(this, new wxThreadEvent());
                                           });
}

// Destroying the search waits only for a wake-up being queued: none can come after it.
FindDataDialog::~FindDataDialog() = default;

void FindDataDialog::OnWake(wxThreadEvent&)
{
    wakePending_.store(false);
    TakeUpdate();
}

void FindDataDialog::TakeUpdate()
{
    if (!search_)
        return;
    const DataSearch::Update update = search_->TakeUpdate();
    for (const DataFind& find : update.finds)
    {
        wxVector<wxVariant> row;
        row.push_back(wxVariant(BytesToDisplay(find.folder)));
        if (EngineRow(engine_).checksFallVersion)
            row.push_back(wxVariant(FallVersionText(find.fallVersion)));
        results_->AppendItem(row);
        finds_.push_back(find.folder);
    }
    // The progress changes with every folder looked at; shown at most about once a second, so
    // that a screen reader is not flooded with changes (and the window draws them for nothing).
    if (!update.currentRoot.empty())
        latestRoot_ = wxString::Format(_("Searching %s"), BytesToDisplay(update.currentRoot));
    latestCount_ = FoldersLookedAt(update.foldersVisited);
    const auto sinceShown = std::chrono::steady_clock::now() - progressShown_;
    if (update.ended || sinceShown >= std::chrono::seconds(1))
        ShowProgress();
    else if (!progressTimer_.IsRunning())
        // The last change before a pause (a folder that hangs) is still shown, a little later.
        progressTimer_.StartOnce(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(1) - sinceShown)
                .count()));
    if (!update.ended)
        return;

    search_.reset();
    cancelButton_->SetLabel(_("Close"));
    const wxString outcome = wxString::Format(update.summary.end == SearchEnd::OutOfTime
                                                  ? _("The search ran out of time: %zu found.")
                                                  : _("The search has ended: %zu found."),
                                              finds_.size());
    rootText_->ChangeValue(outcome);
    if (!finds_.empty())
    {
        // On the first find, its row current but not picked; the outcome is said once the focus has
        // moved (with the list's instruction, its description), so that the focus speech does not
        // cut it off.
        Announce(this, outcome);
        results_->SetCurrentItem(results_->RowToItem(0));
        results_->SetFocus();
        // GTK selects the row it puts the cursor on; the pick stays the user's.
        results_->UnselectAll();
        return;
    }
    wxString places = _("No game data was found. Looked in:") + "\n";
    for (const SearchRoot& root : update.summary.searched)
        places += BytesToDisplay(root.path) + "\n";
    lookedIn_->ChangeValue(places);
    results_->Hide();
    lookedIn_->Show();
    Layout();
    // On the outcome, which the focus reads as it lands.
    rootText_->SetFocus();
}

void FindDataDialog::ShowProgress()
{
    progressTimer_.Stop();
    progressShown_ = std::chrono::steady_clock::now();
    if (!latestRoot_.empty() && rootText_->GetValue() != latestRoot_)
        rootText_->ChangeValue(latestRoot_);
    if (countText_->GetValue() != latestCount_)
        countText_->ChangeValue(latestCount_);
}

void FindDataDialog::OnUseFolder(wxCommandEvent&)
{
    Pick(results_->GetSelectedRow());
}

void FindDataDialog::OnActivated(wxDataViewEvent& event)
{
    Pick(results_->ItemToRow(event.GetItem()));
}

void FindDataDialog::Pick(int row)
{
    if (row == wxNOT_FOUND || static_cast<std::size_t>(row) >= finds_.size())
        return;
    chosen_ = finds_[static_cast<std::size_t>(row)];
    Finish(wxID_OK);
}

void FindDataDialog::OnCancel(wxCommandEvent&)
{
    Finish(wxID_CANCEL);
}

void FindDataDialog::OnClose(wxCloseEvent&)
{
    Finish(wxID_CANCEL);
}

void FindDataDialog::Finish(int code)
{
    waitTimer_.Stop();
    // Cancels without waiting: a thread held up in a slow folder or file ends on its own.
    search_.reset();
    progressTimer_.Stop();
    SetReturnCode(code);
    if (IsModal())
        EndModal(code);
    else
        Hide();
}
