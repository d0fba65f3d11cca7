// The native tool bar and link controls already fit the room their pages give them at the standard
// font: nothing to trim on Windows but the tab bar's divider.
#include "platform/compact_style.h"

#include <wx/hyperlink.h>
#include <wx/toolbar.h>

// No divider: the native bar draws one along its top edge, which ends with the bar, short of the
// page it heads.
void UseCompactTabBar(wxToolBar* bar)
{
    bar->SetWindowStyleFlag(bar->GetWindowStyleFlag() | wxTB_NODIVIDER);
}

void UseCompactLink(wxWindow* link)
{
    // The text starts at the control's left edge, under the page's other texts: centred, as the
    // toolkit's default style has it, it drifts right by half the room a larger font scale adds.
    if (wxDynamicCast(link, wxHyperlinkCtrl) != nullptr)
        link->SetWindowStyleFlag((link->GetWindowStyleFlag() & ~(wxHL_ALIGN_CENTRE | wxHL_ALIGN_RIGHT)) |
                                 wxHL_ALIGN_LEFT);
}
