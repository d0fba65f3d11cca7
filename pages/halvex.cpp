// The Halvex information page.
#include "pages/halvex.h"

#include "pages/page_blocks.h"

Halvex::Halvex(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, wxID_ANY, position, size, kPanelStyle)
{
    BuildInformationPage(this, "Halvex - Blood Emulated, Enhanced and optionally Extended.");
}
