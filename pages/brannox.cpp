// The Brannox page and its Game tab; the Graphics tab is in brannox_graphics.cpp.
#include "pages/brannox.h"

#include "engines/ids.h"
#include "pages/data_status_view.h"
#include "pages/page_blocks.h"
#include "system/accessibility.h"
#include "platform/path_text.h"
#include "settings/brannox_settings.h"
#include "settings/byte_io.h"

#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/textctrl.h>

#include <string>

Game_Brannox* gameBrannoxPanel = nullptr;
Graphics_Brannox* graphicsBrannoxPanel = nullptr;
Sound_Brannox* soundBrannoxPanel = nullptr;
Input_Brannox* inputBrannoxPanel = nullptr;
wxDirDialog* brannoxDataPathDialog = nullptr;
wxDirDialog* brannoxModPathDialog = nullptr;

Brannox::Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : TabbedPage(parent, position, size,
                 _("Brannox - Daggerfall Emulated, Enhanced and optionally Extended."),
                 EngineRow(ENGINE_BRANNOX),
                 {ID_BRANNOX_GAME_TAB, ID_BRANNOX_GRAPHICS_TAB, ID_BRANNOX_SOUND_TAB, ID_BRANNOX_INPUT_TAB})
{
    // Those of an earlier page are gone with it; each is set again as its panel is made.
    gameBrannoxPanel = nullptr;
    graphicsBrannoxPanel = nullptr;
    soundBrannoxPanel = nullptr;
    inputBrannoxPanel = nullptr;
    // The Graphics tab is set from the record in memory whenever it is made.
    const TabMaker graphics = [](wxWindow* page)
    {
        MakeTab(graphicsBrannoxPanel)(page);
        SetGraphicsFromSettings();
        return graphicsBrannoxPanel;
    };
    AddTabPanels(
        {MakeTab(gameBrannoxPanel), graphics, MakeTab(soundBrannoxPanel), MakeTab(inputBrannoxPanel)});

    // ChangeValue and SetValue on check boxes send no events: building the page is no edit.
    gameBrannoxPanel->dataPathText->ChangeValue(BytesToDisplay(FieldText(brannoxSettings.dataPath)));
    gameBrannoxPanel->modPathText->ChangeValue(BytesToDisplay(FieldText(brannoxSettings.modPath)));
    gameBrannoxPanel->godModeCheck->SetValue((brannoxSettings.flags & kFlagGodMode) != 0);
    gameBrannoxPanel->enableMod0Check->SetValue((brannoxSettings.flags & kFlagEnableMod0) != 0);

    ShowTabPanel(0);
    // The two folder dialogs are made on their first Browse (FolderDialog).
}

Game_Brannox::Game_Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : TabPanel(parent, position, size)
{
    // Creation order is keyboard order, and that is the reading order: row by row, left to right.
    AddLinksBlock(this, wxPoint(10, 64));
    dataPathText = AddPathRow(this, _("Game Data Path:"), 194, 198, ID_BRANNOX_BROWSE_DATA);
    AddFindButton(this, ID_BRANNOX_FIND_DATA, FindWindow(ID_BRANNOX_BROWSE_DATA), dataPathText);
    new PlainText(this, wxID_ANY, _("Cheats"), wxPoint(4, 230), wxSize(96, 32), 0);
    godModeCheck = new wxCheckBox(this, ID_GOD_MODE, _("God Mode"), wxPoint(10, 250), wxSize(200, 32), 0);
    new PlainText(this, wxID_ANY, _("Mods"), wxPoint(4, 300), wxSize(96, 32), 0);
    enableMod0Check =
        new wxCheckBox(this, ID_ENABLE_MOD0, _("Enable Mod0"), wxPoint(10, 322), wxSize(128, 32), 0);
    modPathText = AddPathRow(this, _("Mod[0] Path:"), 354, 354, ID_BRANNOX_BROWSE_MOD);
    // Free space under the path rows, clear of Play.
    dataStatus = new DataStatusText(
        this, parent, ENGINE_BRANNOX, [] { return FieldText(brannoxSettings.dataPath); }, wxPoint(4, 400),
        wxSize(490, 110));

    // Deliberate: Connect for the Browse buttons, Bind only where the handler is a free function.
    Connect(ID_BRANNOX_BROWSE_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Brannox::OnBrowseDataPath));
    Connect(ID_BRANNOX_BROWSE_MOD, wxEVT_BUTTON, wxCommandEventHandler(Game_Brannox::OnBrowseModPath));
    Connect(ID_BRANNOX_FIND_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Brannox::OnFindDataPath));
    Bind(wxEVT_CHECKBOX, &OnBrannoxOptionChanged, ID_GOD_MODE);
    Bind(wxEVT_CHECKBOX, &OnBrannoxOptionChanged, ID_ENABLE_MOD0);
}

namespace
{
FolderField DataPathField()
{
    return {gameBrannoxPanel->dataPathText, sizeof brannoxSettings.dataPath,
            [](const std::string& folder) { return StoreFieldText(brannoxSettings.dataPath, folder); },
            SaveBrannoxSettings, &EngineRow(ENGINE_BRANNOX)};
}
} // namespace

void Game_Brannox::OnBrowseDataPath(wxCommandEvent&)
{
    BrowseForFolder(FolderDialog(brannoxDataPathDialog, gameBrannoxPanel->GetParent(),
                                 _("Select the Daggerfall ARENA2 path")),
                    DataPathField());
    gameBrannoxPanel->dataStatus->RefreshStatus();
}

void Game_Brannox::OnFindDataPath(wxCommandEvent&)
{
    FindDataFolder(gameBrannoxPanel->GetParent(), ENGINE_BRANNOX, DataPathField());
    gameBrannoxPanel->dataStatus->RefreshStatus();
}

void Game_Brannox::OnBrowseModPath(wxCommandEvent&)
{
    BrowseForFolder(
        FolderDialog(brannoxModPathDialog, gameBrannoxPanel->GetParent(), _("Select the Brannox Mod path")),
        {gameBrannoxPanel->modPathText, sizeof brannoxSettings.modPath,
         [](const std::string& folder) { return StoreFieldText(brannoxSettings.modPath, folder); },
         SaveBrannoxSettings, &EngineRow(ENGINE_BRANNOX)});
}
