// A Game tab's read-only data-folder status, checked off the UI thread.
#pragma once

#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>

class wxShowEvent;

class DataStatusText : public wxTextCtrl
{
public:
    // `dataPath` reads the stored folder (on the UI thread). The first check starts once the event
    // loop runs, after the window is shown; later ones when `tab` or `page` is shown and on Refresh.
    DataStatusText(wxWindow* tab, wxWindow* page, int engine, std::function<std::string()> dataPath,
                   const wxPoint& position, const wxSize& size);
    ~DataStatusText() override;

    // Starts a check on a thread of its own; a result that a later Refresh has overtaken is dropped.
    void RefreshStatus();

    // Results delivered so far (for tests).
    unsigned Delivered() const { return delivered; }

private:
    void OnShown(wxShowEvent& event);

    struct Shared;
    std::shared_ptr<Shared> shared;
    wxWindow* tab;
    wxWindow* page;
    int engine;
    std::function<std::string()> dataPath;
    unsigned delivered = 0;
};
