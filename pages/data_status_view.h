// A Game tab's read-only data-folder status, checked off the UI thread.
#pragma once

#include "launch/check_runner.h"
#include "settings/folder_settings.h"

#include <wx/textctrl.h>

#include <string>

class wxShowEvent;

class DataStatusText : public wxTextCtrl
{
public:
    // Checks the stored `folder` (read on the UI thread). The first check starts once the event loop
    // runs, after the window is shown; later ones when `tab` or `page` is shown and on Refresh.
    DataStatusText(wxWindow* tab, wxWindow* page, FolderSetting folder, const wxPoint& position,
                   const wxSize& size);
    ~DataStatusText() override;

    // Asks for a check (CheckRunner: one per folder in flight); an answer that a later request has
    // overtaken is dropped. Until the folder shown has been answered for, says it is being checked.
    void RefreshStatus();

    // The next answer shown is also said, after `before` (the folder just chosen), whatever has
    // the focus: the status of a new folder is news to a screen-reader user.
    void SayNextAnswer(const wxString& before);

    // Results delivered so far (for tests).
    unsigned Delivered() const { return delivered; }

private:
    void OnShown(wxShowEvent& event);
    void ShowAnswer(unsigned request, const std::string& text);

    CheckRunner checks;
    wxWindow* tab;
    wxWindow* page;
    FolderSetting folder;
    unsigned newest = 0;     // the request whose answer is wanted
    std::string answeredFor; // the folder the text shown is about ("" before the first answer)
    std::string askedFor;    // the folder of the newest request
    unsigned delivered = 0;
    bool sayNext = false;
    wxString sayBefore;
};
