// The page panel, the header and the Play button, with the positions and styles every page uses.
#include "pages/page_base.h"

#include "engines/ids.h"
#include "platform/accessibility.h"

#include <wx/button.h>
#include <wx/stattext.h>

PagePanel::PagePanel(wxWindow* parent, const wxPoint& position, const wxSize& size)
{
    Hide();
    Create(parent, wxID_ANY, position, size, kPanelStyle);
}

wxStaticText* AddHeader(wxWindow* page, const wxString& text, const wxPoint& position)
{
    auto* header = new PlainText(page, wxID_ANY, text, position, wxSize(500, 32), 0);
    SetPanelLabelledBy(page, header);
    return header;
}

wxButton* AddPlayButton(wxWindow* page, const wxPoint& position)
{
    return new wxButton(page, ID_PLAY, _("Play"), position, wxDefaultSize, 0);
}
