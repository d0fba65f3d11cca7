// The Brannox Graphics tab, its initial state, and the one handler behind every option control.
#include "pages/brannox.h"

#include "engines/ids.h"
#include "pages/display_modes.h"
#include "pages/page_blocks.h"
#include "settings/brannox_settings.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <cstdint>
#include <string>

namespace
{
const wxString kFilterRows[] = {"No Filter", "Bilinear", "Trilinear", "Anisotropic"};
constexpr int kFilterRowCount = static_cast<int>(sizeof kFilterRows / sizeof kFilterRows[0]);
} // namespace

void Graphics_Brannox::BuildControls()
{
    new wxStaticText(this, wxID_ANY, "Texture Filter:", wxPoint(4, 64), wxSize(96, 32), 0);
    textureFilterList = new wxListBox(this, ID_TEXTURE_FILTER, wxPoint(100, 64), wxSize(96, 74),
                                      kFilterRowCount, kFilterRows, 0);
    vsyncCheck = new wxCheckBox(this, ID_VSYNC, "VSync", wxPoint(10, 132), wxSize(64, 32), 0);
    bloomCheck = new wxCheckBox(this, ID_BLOOM, "Bloom", wxPoint(10, 164), wxSize(64, 32), 0);
    smoothSkyCheck = new wxCheckBox(this, ID_SMOOTH_SKY, "SmoothSky", wxPoint(10, 196), wxSize(96, 32), 0);
    fakeBumpCheck = new wxCheckBox(this, ID_FAKE_BUMP, "FakeBump", wxPoint(10, 228), wxSize(96, 32), 0);
    new wxStaticText(this, wxID_ANY, "Video Resolution:", wxPoint(4, 280), wxSize(96, 20), 0);
    fullscreenCheck = new wxCheckBox(this, ID_FULLSCREEN, "Fullscreen", wxPoint(10, 302), wxSize(128, 32), 0);
    emulate320x200Check =
        new wxCheckBox(this, ID_EMULATE_320X200, "Emulate320x200", wxPoint(10, 334), wxSize(128, 32), 0);
    videoResolutionList =
        new wxListBox(this, ID_VIDEO_RESOLUTION, wxPoint(10, 366), wxSize(150, 150), 0, nullptr, 0);

    Bind(wxEVT_LISTBOX, &OnBrannoxOptionChanged, ID_TEXTURE_FILTER);
    for (int id : {ID_VSYNC, ID_BLOOM, ID_SMOOTH_SKY, ID_FAKE_BUMP, ID_EMULATE_320X200, ID_FULLSCREEN})
        Bind(wxEVT_CHECKBOX, &OnBrannoxOptionChanged, id);
    Bind(wxEVT_LISTBOX, &OnBrannoxOptionChanged, ID_VIDEO_RESOLUTION);

    SetGraphicsFromSettings();
}

void Graphics_Brannox::ListModesOnce()
{
    if (modesListed)
        return;
    modesListed = true;
    displayModeCount = 0;
    std::string rows[kMaxDisplayModes];
    ListDisplayModes(rows);
    for (int i = 0; i < displayModeCount; ++i)
        modeRows.Add(rows[i]);
}

int ShownFilterRow(const BrannoxSettings& settings)
{
    const int filter = settings.textureFilter;
    return filter >= 0 && filter < kFilterRowCount ? filter : wxNOT_FOUND;
}

int ShownModeRow(const BrannoxSettings& settings)
{
    const int row = FindStoredMode(displayModes, displayModeCount, settings.videoWidth, settings.videoHeight,
                                   settings.videoRefresh);
    return row >= 0 ? row : wxNOT_FOUND;
}

void SetGraphicsFromSettings()
{
    Graphics_Brannox& tab = *graphicsBrannoxPanel;
    // SetSelection and SetValue send no events, so none of this is taken for an edit.
    const int filter = ShownFilterRow(brannoxSettings);
    if (filter != wxNOT_FOUND)
        tab.textureFilterList->SetSelection(filter);

    const std::uint16_t flags = brannoxSettings.flags;
    tab.vsyncCheck->SetValue((flags & kFlagVSync) != 0);
    tab.bloomCheck->SetValue((flags & kFlagBloom) != 0);
    tab.smoothSkyCheck->SetValue((flags & kFlagSmoothSky) != 0);
    tab.fakeBumpCheck->SetValue((flags & kFlagFakeBump) != 0);
    tab.emulate320x200Check->SetValue((flags & kFlagEmulate320x200) != 0);
    tab.fullscreenCheck->SetValue((flags & kFlagFullscreen) != 0);

    tab.ListModesOnce();
    tab.videoResolutionList->Clear();
    tab.videoResolutionList->Append(tab.ModeRows());

    const int stored = ShownModeRow(brannoxSettings);
    if (stored != wxNOT_FOUND)
        tab.videoResolutionList->SetSelection(stored);
}

namespace
{
void SetFlag(std::uint16_t& flags, std::uint16_t mask, const wxCheckBox* check)
{
    flags = check->GetValue() ? static_cast<std::uint16_t>(flags | mask)
                              : static_cast<std::uint16_t>(flags & ~mask);
}
} // namespace

void OnBrannoxOptionChanged(wxCommandEvent&)
{
    BrannoxSettings& s = brannoxSettings;

    // A tab never shown has no controls yet; its values are the ones it would show, taken from
    // the record exactly as its build would take them, so the file gets the same bytes.
    if (const Game_Brannox* game = gameBrannoxPanel.IfBuilt())
    {
        SetFlag(s.flags, kFlagGodMode, game->godModeCheck);
        SetFlag(s.flags, kFlagEnableMod0, game->enableMod0Check);
    }
    int filterRow = ShownFilterRow(s);
    int modeRow = wxNOT_FOUND;
    if (const Graphics_Brannox* graphics = graphicsBrannoxPanel.IfBuilt())
    {
        filterRow = graphics->textureFilterList->GetSelection();
        SetFlag(s.flags, kFlagVSync, graphics->vsyncCheck);
        SetFlag(s.flags, kFlagBloom, graphics->bloomCheck);
        SetFlag(s.flags, kFlagSmoothSky, graphics->smoothSkyCheck);
        SetFlag(s.flags, kFlagFakeBump, graphics->fakeBumpCheck);
        SetFlag(s.flags, kFlagEmulate320x200, graphics->emulate320x200Check);
        SetFlag(s.flags, kFlagFullscreen, graphics->fullscreenCheck);
        modeRow = graphics->videoResolutionList->GetSelection();
    }
    else if (Graphics_Brannox* unbuilt = graphicsBrannoxPanel.Shell())
    {
        unbuilt->ListModesOnce();
        modeRow = ShownModeRow(s);
    }
    s.textureFilter = static_cast<std::int8_t>(filterRow); // none: 0xFF

    // With no row selected the stored mode stays as it is: there is no entry to take it from.
    if (modeRow >= 0 && modeRow < displayModeCount)
    {
        s.videoWidth = static_cast<std::int16_t>(displayModes[modeRow].width);
        s.videoHeight = static_cast<std::int16_t>(displayModes[modeRow].height);
        s.videoRefresh = static_cast<std::uint8_t>(displayModes[modeRow].refreshRate);
    }

    std::string reason;
    const bool saved = SaveBrannoxSettings(reason);
    ReportSave(gameBrannoxPanel.Shell(), saved, EngineRow(ENGINE_BRANNOX), reason);
}
