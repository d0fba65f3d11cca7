// The Brannox Graphics tab, its initial state, and the one handler behind every option control.
#include "pages/brannox.h"

#include "engines/ids.h"
#include "pages/display_modes.h"
#include "pages/page_blocks.h"
#include "platform/list_selection.h"
#include "system/accessibility.h"
#include "settings/brannox_settings.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <cstdint>
#include <string>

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

    Bind(wxEVT_LISTBOX, &OnBrannoxOptionChanged, ID_TEXTURE_FILTER);
    for (int id : {ID_VSYNC, ID_BLOOM, ID_SMOOTH_SKY, ID_FAKE_BUMP, ID_EMULATE_320X200, ID_FULLSCREEN})
        Bind(wxEVT_CHECKBOX, &OnBrannoxOptionChanged, id);
    Bind(wxEVT_LISTBOX, &OnBrannoxOptionChanged, ID_VIDEO_RESOLUTION);
}

void SetGraphicsFromSettings()
{
    Graphics_Brannox& tab = *graphicsBrannoxPanel;
    // SetSelection and SetValue send no events, so none of this is taken for an edit.
    const int filter = brannoxSettings.textureFilter;
    if (filter >= 0 && filter < static_cast<int>(tab.textureFilterList->GetCount()))
        tab.textureFilterList->SetSelection(filter);

    const std::uint16_t flags = brannoxSettings.flags;
    tab.vsyncCheck->SetValue((flags & kFlagVSync) != 0);
    tab.bloomCheck->SetValue((flags & kFlagBloom) != 0);
    tab.smoothSkyCheck->SetValue((flags & kFlagSmoothSky) != 0);
    tab.fakeBumpCheck->SetValue((flags & kFlagFakeBump) != 0);
    tab.emulate320x200Check->SetValue((flags & kFlagEmulate320x200) != 0);
    tab.fullscreenCheck->SetValue((flags & kFlagFullscreen) != 0);

    displayModeCount = 0;
    std::string rows[kMaxDisplayModes];
    ListDisplayModes(rows);
    tab.videoResolutionList->Clear();
    wxArrayString items;
    for (int i = 0; i < displayModeCount; ++i)
        items.Add(rows[i]);
    tab.videoResolutionList->Append(items);

    const int stored = FindStoredMode(displayModes, displayModeCount, brannoxSettings.videoWidth,
                                      brannoxSettings.videoHeight, brannoxSettings.videoRefresh);
    if (stored >= 0)
        tab.videoResolutionList->SetSelection(stored);

    // A value outside the list (a filter byte of 0xFF or 7, a mode not offered) shows no row, and
    // the focus entering a list must not pick one in its place.
    KeepSelectionOnFocus(tab.textureFilterList);
    KeepSelectionOnFocus(tab.videoResolutionList);
}

namespace
{
void SetFlag(std::uint16_t& flags, std::uint16_t mask, const wxCheckBox* check)
{
    flags = check->GetValue() ? static_cast<std::uint16_t>(flags | mask)
                              : static_cast<std::uint16_t>(flags & ~mask);
}
} // namespace

void OnBrannoxOptionChanged(wxCommandEvent& event)
{
    // A Game option changed before the Graphics tab was made: make it, set from the record, so its
    // options are read back as they are stored.
    if (graphicsBrannoxPanel == nullptr)
        static_cast<TabbedPage*>(gameBrannoxPanel->GetParent())->BuildTab(1);
    const Game_Brannox& game = *gameBrannoxPanel;
    const Graphics_Brannox& graphics = *graphicsBrannoxPanel;
    BrannoxSettings& s = brannoxSettings;

    SetFlag(s.flags, kFlagGodMode, game.godModeCheck);
    // A list's field is written only by a pick in that list: a value it cannot show (a filter byte
    // outside the list, a mode not offered or matched by size alone) stays as stored when another
    // option is saved.
    if (event.GetId() == ID_TEXTURE_FILTER)
        s.textureFilter = static_cast<std::int8_t>(graphics.textureFilterList->GetSelection()); // none: 0xFF
    SetFlag(s.flags, kFlagVSync, graphics.vsyncCheck);
    SetFlag(s.flags, kFlagBloom, graphics.bloomCheck);
    SetFlag(s.flags, kFlagSmoothSky, graphics.smoothSkyCheck);
    SetFlag(s.flags, kFlagFakeBump, graphics.fakeBumpCheck);
    SetFlag(s.flags, kFlagEmulate320x200, graphics.emulate320x200Check);
    SetFlag(s.flags, kFlagFullscreen, graphics.fullscreenCheck);
    SetFlag(s.flags, kFlagEnableMod0, game.enableMod0Check);

    // With no row selected the stored mode stays as it is: there is no entry to take it from.
    const int row = graphics.videoResolutionList->GetSelection();
    if (event.GetId() == ID_VIDEO_RESOLUTION && row >= 0 && row < displayModeCount)
    {
        s.videoWidth = static_cast<std::int16_t>(displayModes[row].width);
        s.videoHeight = static_cast<std::int16_t>(displayModes[row].height);
        s.videoRefresh = static_cast<std::uint8_t>(displayModes[row].refreshRate);
    }

    std::string reason;
    const bool saved = SaveBrannoxSettings(reason);
    ReportSave(gameBrannoxPanel, saved, EngineRow(ENGINE_BRANNOX), reason);
}
