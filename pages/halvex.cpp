// The Halvex information page.
#include "pages/halvex.h"

#include "pages/page_blocks.h"

Halvex::Halvex(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    BuildInformationPage(this, "Halvex - Blood Emulated, Enhanced and optionally Extended.");
}
