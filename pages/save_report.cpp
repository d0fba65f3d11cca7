// A page's save and its report in the status bar.
#include "pages/save_report.h"

#include "engines/engine_table.h"
#include "platform/language.h"
#include "platform/path_text.h"
#include "settings/folder_settings.h"
#include "platform/accessibility.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

namespace
{
// The last save failure shown, so that a later success replaces that text and no other.
wxString shownSaveFailure;
} // namespace

void SaveSettingsFrom(wxWindow* from, EngineId engine)
{
    std::string reason;
    const bool saved = SaveSettingsOf(engine, reason);
    ReportSave(from, saved, EngineRow(engine), reason);
}

void ReportSave(wxWindow* from, bool saved, const Engine& engine, const std::string& reason)
{
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(from));
    if (frame == nullptr || frame->GetStatusBar() == nullptr)
        return;
    if (!saved)
    {
        // TRANSLATORS: a settings file ("Brannox/Brannox.set") and why it could not be written.
        shownSaveFailure = BytesToDisplay(FillIn(_("Could not save %s: %s"), {engine.settingsFile, reason}));
        frame->SetStatusText(shownSaveFailure, 0);
        // The control the user just changed keeps the focus; the failure is heard at once.
        Announce(frame, shownSaveFailure);
        return;
    }
    // A stale failure would mislead once the file is written; put back the engine's usual text.
    if (!shownSaveFailure.empty() && frame->GetStatusBar()->GetStatusText(0) == shownSaveFailure)
        frame->SetStatusText(wxGetTranslation(engine.statusText), 0);
}
