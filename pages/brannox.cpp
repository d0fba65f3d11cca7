// The Brannox page and its Game tab, and the road between the page and brannoxSettings; the
// Graphics tab is in brannox_graphics.cpp.
#include "pages/brannox.h"

#include "engines/engine_table.h"
#include "engines/ids.h"
#include "pages/data_status_view.h"
#include "pages/display_modes.h"
#include "pages/folder_choice.h"
#include "pages/links.h"
#include "pages/save_report.h"
#include "platform/list_selection.h"
#include "platform/path_text.h"
#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "platform/accessibility.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <string>

Brannox::Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : TabbedPage(parent, position, size,
                 _("Brannox - Daggerfall Emulated, Enhanced and optionally Extended."),
                 EngineRow(ENGINE_BRANNOX),
                 {ID_BRANNOX_GAME_TAB, ID_BRANNOX_GRAPHICS_TAB, ID_BRANNOX_SOUND_TAB, ID_BRANNOX_INPUT_TAB})
{
    // Each tab is set from the record in memory as it is made.
    AddTabPanels({[this]
                  {
                      auto* game = new Game_Brannox(*this, PageOrigin(), PageSize());
                      LoadFromRecord(*game);
                      return game;
                  },
                  [this]
                  {
                      auto* graphics = new Graphics_Brannox(this, PageOrigin(), PageSize());
                      LoadFromRecord(*graphics);
                      return graphics;
                  },
                  PlainTab<Sound_Brannox>(), PlainTab<Input_Brannox>()});
    ShowTabPanel(0);

    // Deliberate: Connect, one id per call. The option controls' events come up from both tabs to
    // the page, which holds the record's road; a tab made later needs no wiring of its own.
    Connect(ID_GOD_MODE, wxEVT_CHECKBOX, wxCommandEventHandler(Brannox::OnBrannoxOptionChanged));
    Connect(ID_ENABLE_MOD0, wxEVT_CHECKBOX, wxCommandEventHandler(Brannox::OnBrannoxOptionChanged));
    Connect(ID_TEXTURE_FILTER, wxEVT_LISTBOX, wxCommandEventHandler(Brannox::OnBrannoxOptionChanged));
    for (int id : {ID_VSYNC, ID_BLOOM, ID_SMOOTH_SKY, ID_FAKE_BUMP, ID_EMULATE_320X200, ID_FULLSCREEN})
        Connect(id, wxEVT_CHECKBOX, wxCommandEventHandler(Brannox::OnBrannoxOptionChanged));
    Connect(ID_VIDEO_RESOLUTION, wxEVT_LISTBOX, wxCommandEventHandler(Brannox::OnBrannoxOptionChanged));
}

wxDirDialog& Brannox::DataPathDialog()
{
    return FolderDialog(dataPathDialog, this, _("Select the Daggerfall ARENA2 path"));
}

wxDirDialog& Brannox::ModPathDialog()
{
    return FolderDialog(modPathDialog, this, _("Select the Brannox Mod path"));
}

Game_Brannox::Game_Brannox(Brannox& brannoxPage, const wxPoint& position, const wxSize& size)
    : TabPanel(&brannoxPage, position, size), page(brannoxPage)
{
    // Creation order is keyboard order, and that is the reading order: row by row, left to right.
    AddLinksBlock(this, wxPoint(10, 64));
    dataPathText = AddPathRow(this, _("Game Data Path:"), 194, 198, ID_BRANNOX_BROWSE_DATA);
    AddInstallButton(
        this, ID_BRANNOX_INSTALL_DATA,
        AddFindButton(this, ID_BRANNOX_FIND_DATA, FindWindow(ID_BRANNOX_BROWSE_DATA), dataPathText),
        dataPathText);
    new PlainText(this, wxID_ANY, _("Cheats"), wxPoint(4, 230), wxSize(96, 32), 0);
    godModeCheck = new wxCheckBox(this, ID_GOD_MODE, _("God Mode"), wxPoint(10, 250), wxSize(200, 32), 0);
    new PlainText(this, wxID_ANY, _("Mods"), wxPoint(4, 300), wxSize(96, 32), 0);
    enableMod0Check =
        new wxCheckBox(this, ID_ENABLE_MOD0, _("Enable Mod0"), wxPoint(10, 322), wxSize(128, 32), 0);
    modPathText = AddPathRow(this, _("Mod[0] Path:"), 354, 354, ID_BRANNOX_BROWSE_MOD);
    // Free space under the path rows, clear of Play.
    dataStatus =
        new DataStatusText(this, &page, FolderSetting::BrannoxData, wxPoint(4, 400), wxSize(490, 110));

    // Deliberate: Connect, one id per call, as every member handler is wired.
    Connect(ID_BRANNOX_BROWSE_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Brannox::OnBrowseDataPath));
    Connect(ID_BRANNOX_BROWSE_MOD, wxEVT_BUTTON, wxCommandEventHandler(Game_Brannox::OnBrowseModPath));
    Connect(ID_BRANNOX_FIND_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Brannox::OnFindDataPath));
    Connect(ID_BRANNOX_INSTALL_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Brannox::OnInstallDataPath));
}

void Game_Brannox::OnBrowseDataPath(wxCommandEvent&)
{
    if (BrowseForFolder(page.DataPathDialog(), {dataPathText, FolderSetting::BrannoxData}))
        dataStatus->SayNextAnswer(ChosenFolderText({dataPathText, FolderSetting::BrannoxData}));
    dataStatus->RefreshStatus();
}

void Game_Brannox::OnFindDataPath(wxCommandEvent&)
{
    if (FindDataFolder(&page, {dataPathText, FolderSetting::BrannoxData}))
        dataStatus->SayNextAnswer(ChosenFolderText({dataPathText, FolderSetting::BrannoxData}));
    dataStatus->RefreshStatus();
}

void Game_Brannox::OnInstallDataPath(wxCommandEvent&)
{
    InstallDataFolder(&page, {dataPathText, FolderSetting::BrannoxData});
    dataStatus->RefreshStatus();
}

void Game_Brannox::OnBrowseModPath(wxCommandEvent&)
{
    // The focus returns to Browse, which says nothing of the field: the new path is said once.
    if (BrowseForFolder(page.ModPathDialog(), {modPathText, FolderSetting::BrannoxMod}))
        Announce(modPathText, ChosenFolderText({modPathText, FolderSetting::BrannoxMod}));
}

void Brannox::LoadFromRecord(Game_Brannox& game) const
{
    // ChangeValue and SetValue on check boxes send no events: building the page is no edit.
    game.dataPathText->ChangeValue(BytesToDisplay(FieldText(brannoxSettings.dataPath)));
    game.modPathText->ChangeValue(BytesToDisplay(FieldText(brannoxSettings.modPath)));
    game.godModeCheck->SetValue((brannoxSettings.flags & kFlagGodMode) != 0);
    game.enableMod0Check->SetValue((brannoxSettings.flags & kFlagEnableMod0) != 0);
}

void Brannox::LoadFromRecord(Graphics_Brannox& tab) const
{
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
// The check boxes of both tabs and their bits of `flags`.
struct OptionBit
{
    int id;
    std::uint16_t mask;
};
constexpr OptionBit kOptionBits[] = {
    {ID_GOD_MODE, kFlagGodMode},      {ID_VSYNC, kFlagVSync},
    {ID_BLOOM, kFlagBloom},           {ID_SMOOTH_SKY, kFlagSmoothSky},
    {ID_FAKE_BUMP, kFlagFakeBump},    {ID_EMULATE_320X200, kFlagEmulate320x200},
    {ID_FULLSCREEN, kFlagFullscreen}, {ID_ENABLE_MOD0, kFlagEnableMod0},
};
} // namespace

void Brannox::SaveToRecord(const wxCommandEvent& changed) const
{
    BrannoxSettings& s = brannoxSettings;
    // The record holds every other option as its control shows it: the controls are set from it
    // and each change is written to it. A tab not made yet is therefore never read, nor made.
    for (const OptionBit& bit : kOptionBits)
        if (changed.GetId() == bit.id)
            s.flags = changed.IsChecked() ? static_cast<std::uint16_t>(s.flags | bit.mask)
                                          : static_cast<std::uint16_t>(s.flags & ~bit.mask);
    // A list's field is written only by a pick in that list: a value it cannot show (a filter byte
    // outside the list, a mode not offered or matched by size alone) stays as stored when another
    // option is saved.
    if (changed.GetId() == ID_TEXTURE_FILTER)
        s.textureFilter =
            static_cast<std::int8_t>(GraphicsTab()->textureFilterList->GetSelection()); // none: 0xFF
    // With no row selected the stored mode stays as it is: there is no entry to take it from.
    if (changed.GetId() == ID_VIDEO_RESOLUTION)
    {
        const int row = GraphicsTab()->videoResolutionList->GetSelection();
        if (row >= 0 && row < displayModeCount)
        {
            s.videoWidth = static_cast<std::int16_t>(displayModes[row].width);
            s.videoHeight = static_cast<std::int16_t>(displayModes[row].height);
            s.videoRefresh = static_cast<std::uint8_t>(displayModes[row].refreshRate);
        }
    }
}

void Brannox::OnBrannoxOptionChanged(wxCommandEvent& event)
{
    SaveToRecord(event);
    SaveSettingsFrom(this, ENGINE_BRANNOX);
}
