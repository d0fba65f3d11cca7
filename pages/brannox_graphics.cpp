// The Brannox Graphics tab: the texture filter, the six switches and the video-mode list.
#include "pages/brannox.h"

#include "engines/ids.h"
#include "platform/accessibility.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

// Builds the Graphics tab at fixed pixel positions: a texture-filter list of four rows, four
// effect switches, then the video-resolution block with its two switches and a list made with no
// rows. Each list is tied to the plain text above it through SetLabelledBy, so that label is the
// name read for it; the switches carry their own labels. Each control gets its own ID_ constant,
// the id its events carry to the page. The tab keeps no state beyond the control pointers the page
// reads.
Graphics_Brannox::Graphics_Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : TabPanel(parent, position, size)
{
    const wxString filterRows[] = {_("No Filter"), _("Bilinear"), _("Trilinear"), _("Anisotropic")};
    auto* textureFilterLabel =
        new PlainText(this, wxID_ANY, _("Texture Filter:"), wxPoint(4, 64), wxSize(96, 32), 0);
    textureFilterList =
        new wxListBox(this, ID_TEXTURE_FILTER, wxPoint(100, 64), wxSize(96, 74), 4, filterRows, 0);
    SetLabelledBy(textureFilterList, textureFilterLabel);
    vsyncCheck = new wxCheckBox(this, ID_VSYNC, _("VSync"), wxPoint(10, 132), wxSize(64, 32), 0);
    bloomCheck = new wxCheckBox(this, ID_BLOOM, _("Bloom"), wxPoint(10, 164), wxSize(64, 32), 0);
    smoothSkyCheck = new wxCheckBox(this, ID_SMOOTH_SKY, _("SmoothSky"), wxPoint(10, 196), wxSize(96, 32), 0);
    fakeBumpCheck = new wxCheckBox(this, ID_FAKE_BUMP, _("FakeBump"), wxPoint(10, 228), wxSize(96, 32), 0);
    auto* videoResolutionLabel =
        new PlainText(this, wxID_ANY, _("Video Resolution:"), wxPoint(4, 280), wxSize(96, 20), 0);
    fullscreenCheck =
        new wxCheckBox(this, ID_FULLSCREEN, _("Fullscreen"), wxPoint(10, 302), wxSize(128, 32), 0);
    emulate320x200Check =
        new wxCheckBox(this, ID_EMULATE_320X200, _("Emulate320x200"), wxPoint(10, 334), wxSize(128, 32), 0);
    videoResolutionList =
        new wxListBox(this, ID_VIDEO_RESOLUTION, wxPoint(10, 366), wxSize(150, 150), 0, nullptr, 0);
    SetLabelledBy(videoResolutionList, videoResolutionLabel);
    // Its options' events go up to the page (Brannox::OnBrannoxOptionChanged).
}
