// The information page's blocks at their places.
#include "pages/information_page.h"

#include "pages/links.h"

// Places the header at the top left, the links block just below it and the Play button near the
// bottom right, all at fixed page pixels.
InformationPage::InformationPage(wxWindow* parent, const wxPoint& position, const wxSize& size,
                                 const wxString& header)
    : PagePanel(parent, position, size)
{
    AddHeader(this, header, wxPoint(10, 1));
    AddLinksBlock(this, wxPoint(10, 32));
    AddPlayButton(this, wxPoint(500, 540));
}
