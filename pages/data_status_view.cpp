// The data-folder status text: checks through CheckRunner, answers posted back to the UI thread.
#include "pages/data_status_view.h"

#include "platform/accessibility.h"
#include "platform/path_text.h"

#include <any>

namespace
{
const char* const kChecking = wxTRANSLATE("Checking the data folder...");
}

DataStatusText::DataStatusText(wxWindow* tabPanel, wxWindow* pagePanel, FolderSetting dataFolder,
                               const wxPoint& position, const wxSize& size)
    : wxTextCtrl(tabPanel, wxID_ANY, wxEmptyString, position, size, wxTE_MULTILINE | wxTE_READONLY),
      // Runs on a checking thread; the call is queued on this control and dropped with it.
      checks(
          [this](unsigned request, const std::any& result) {
              CallAfter([this, request, text = std::any_cast<std::string>(result)]
                        { ShowAnswer(request, text); });
          }),
      tab(tabPanel), page(pagePanel), folder(dataFolder)
{
    // Read-only, yet in the Tab order so that a keyboard or screen-reader user can read it.
    SetAccessibleName(this, _("Data folder status"));
    // Read whole, each problem whole: not the wrapped row under the caret.
    ReadAsOneLine(this);
    tab->Bind(wxEVT_SHOW, &DataStatusText::OnShown, this);
    page->Bind(wxEVT_SHOW, &DataStatusText::OnShown, this);
    // Queued, so it runs once the event loop does: nothing is added before the window first shows.
    CallAfter(&DataStatusText::RefreshStatus);
}

DataStatusText::~DataStatusText()
{
    // First of all: no answer may be queued on a control being taken apart.
    checks.Stop();
    tab->Unbind(wxEVT_SHOW, &DataStatusText::OnShown, this);
    page->Unbind(wxEVT_SHOW, &DataStatusText::OnShown, this);
}

void DataStatusText::OnShown(wxShowEvent& event)
{
    event.Skip();
    if (event.IsShown())
        RefreshStatus();
}

void DataStatusText::RefreshStatus()
{
    askedFor = StoredFolder(folder);
    newest = RequestDataStatus(checks, EngineOf(folder), askedFor);
    // A text about another folder (or none yet) would mislead while this one is checked; the same
    // folder's last answer stays until the new one comes.
    const wxString checking = wxGetTranslation(kChecking);
    if ((answeredFor != askedFor || GetValue().empty()) && GetValue() != checking)
        ChangeValue(checking);
}

void DataStatusText::ShowAnswer(unsigned request, const std::string& text)
{
    if (request != newest)
        return;
    answeredFor = askedFor;
    // Most checks (one per show of the tab) find what is shown already; setting the same text again
    // would lay out and draw the text view for nothing.
    const wxString shown = BytesToDisplay(text);
    if (GetValue() != shown)
        ChangeValue(shown);
    ++delivered;
    if (sayNext)
    {
        sayNext = false;
        // TRANSLATORS: said by a screen reader once a folder is chosen: the field and its folder,
        // then "Data folder status" and the status.
        Announce(this, wxString::Format(_("%s. %s: %s"), sayBefore, AccessibleName(this), shown));
    }
}

void DataStatusText::SayNextAnswer(const wxString& before)
{
    sayNext = true;
    sayBefore = before;
}
