// The Halvex information page.
#include "pages/halvex.h"

// Builds the Halvex information page by giving InformationPage its header text.
Halvex::Halvex(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : InformationPage(parent, position, size, _("Halvex - Blood Emulated, Enhanced and optionally Extended."))
{
}
