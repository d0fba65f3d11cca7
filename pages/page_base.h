// What every page has: its place and size in the main window, the hidden panel it is made as (tab
// panels too), its header text and its Play button.
#pragma once

#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/string.h>

class wxButton;
class wxStaticText;
class wxWindow;

// Every page and every tab panel sits at the same place in its parent, with the same size and
// style. Deliberate: fixed pixel positions, not sizers; the layout is the engines' own.
inline wxPoint PageOrigin()
{
    return wxPoint(1, 1);
}
inline wxSize PageSize()
{
    return wxSize(711, 569);
}
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

// A page or tab panel: the page's origin and size, the panel style. Made hidden, so a panel built
// while its window is on screen is never drawn before it is whole; the page or tab that shows it
// calls Show.
class PagePanel : public wxPanel
{
public:
    PagePanel(wxWindow* parent, const wxPoint& position, const wxSize& size);
};

// A tab panel. Tabs with no controls are just this.
class TabPanel : public PagePanel
{
public:
    using PagePanel::PagePanel;
};

// The page's heading, which also names the page for a screen reader (SetPanelLabelledBy).
wxStaticText* AddHeader(wxWindow* page, const wxString& text, const wxPoint& position);

// The Play button (id 19). Its click goes up to the main window, which plays the engine it shows.
wxButton* AddPlayButton(wxWindow* page, const wxPoint& position);
