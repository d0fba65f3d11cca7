// The Ruskel information page.
#include "pages/ruskel.h"

// Adds nothing of its own: InformationPage builds the whole page from this translated header.
Ruskel::Ruskel(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : InformationPage(parent, position, size,
                      _("Ruskel - Outlaws Emulated, Enhanced and optionally Extended."))
{
}
