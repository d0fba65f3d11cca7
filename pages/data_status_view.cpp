// The data-folder status text: a worker thread per check, results posted back to the UI thread.
#include "pages/data_status_view.h"

#include "launch/data_status.h"
#include "platform/linux_accessibility.h"
#include "platform/path_text.h"

#include <mutex>
#include <thread>

// What a worker and the UI thread share; the worker holds it after the control is gone.
struct DataStatusText::Shared
{
    std::mutex mutex;
    DataStatusText* target = nullptr; // cleared when the control is destroyed
    unsigned generation = 0;          // of the newest check started
};

DataStatusText::DataStatusText(wxWindow* tabPanel, wxWindow* pagePanel, int engineId,
                               std::function<std::string()> readDataPath, const wxPoint& position,
                               const wxSize& size)
    : wxTextCtrl(tabPanel, wxID_ANY, wxEmptyString, position, size, wxTE_MULTILINE | wxTE_READONLY),
      shared(std::make_shared<Shared>()), tab(tabPanel), page(pagePanel), engine(engineId),
      dataPath(std::move(readDataPath))
{
    shared->target = this;
    // Read-only, yet in the Tab order so that a keyboard or screen-reader user can read it.
    SetAccessibleName(this, _("Data folder status"));
    tab->Bind(wxEVT_SHOW, &DataStatusText::OnShown, this);
    page->Bind(wxEVT_SHOW, &DataStatusText::OnShown, this);
    // Queued, so it runs once the event loop does: nothing is added before the window first shows.
    CallAfter(&DataStatusText::RefreshStatus);
}

DataStatusText::~DataStatusText()
{
    tab->Unbind(wxEVT_SHOW, &DataStatusText::OnShown, this);
    page->Unbind(wxEVT_SHOW, &DataStatusText::OnShown, this);
    const std::lock_guard<std::mutex> lock(shared->mutex);
    shared->target = nullptr;
}

void DataStatusText::OnShown(wxShowEvent& event)
{
    event.Skip();
    if (event.IsShown())
        RefreshStatus();
}

void DataStatusText::RefreshStatus()
{
    unsigned generation;
    {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        generation = ++shared->generation;
    }
    // A folder on a hung mount can block the check for good; only its thread waits.
    std::thread(
        [shared = shared, generation, engineId = engine, path = dataPath()]
        {
            const std::string text = DescribeDataStatus(engineId, path, InspectDataFolder(engineId, path));
            const std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->target == nullptr || shared->generation != generation)
                return;
            // CallAfter queues thread-safely; the call is dropped with the control if it goes first.
            shared->target->CallAfter(
                [shared, generation, text]
                {
                    if (shared->generation != generation)
                        return;
                    // Most checks (one per show of the tab) find what is shown already; setting
                    // the same text again would lay out and draw the text view for nothing.
                    const wxString shown = BytesToDisplay(text);
                    if (shared->target->GetValue() != shown)
                        shared->target->ChangeValue(shown);
                    ++shared->target->delivered;
                });
        })
        .detach();
}
