// The Corvane page and its Game tab with the data-path row.
#include "pages/corvane.h"

#include "engines/ids.h"
#include "pages/data_status_view.h"
#include "pages/page_blocks.h"
#include "platform/path_text.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include <wx/dirdlg.h>
#include <wx/textctrl.h>

#include <string>

Game_Corvane* gameCorvanePanel = nullptr;
Graphics_Corvane* graphicsCorvanePanel = nullptr;
Sound_Corvane* soundCorvanePanel = nullptr;
Input_Corvane* inputCorvanePanel = nullptr;
wxDirDialog* corvaneDataPathDialog = nullptr;

Corvane::Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : TabbedPage(parent, position, size,
                 _("Corvane - Dark Forces Emulated, Enhanced and optionally Extended."),
                 EngineRow(ENGINE_CORVANE),
                 {ID_CORVANE_GAME_TAB, ID_CORVANE_GRAPHICS_TAB, ID_CORVANE_SOUND_TAB, ID_CORVANE_INPUT_TAB})
{
    // Those of an earlier page are gone with it; each is set again as its panel is made.
    gameCorvanePanel = nullptr;
    graphicsCorvanePanel = nullptr;
    soundCorvanePanel = nullptr;
    inputCorvanePanel = nullptr;
    AddTabPanels({MakeTab(gameCorvanePanel), MakeTab(graphicsCorvanePanel), MakeTab(soundCorvanePanel),
                  MakeTab(inputCorvanePanel)});

    // ChangeValue sends no event: building the page is no edit.
    gameCorvanePanel->dataPathText->ChangeValue(BytesToDisplay(FieldText(corvaneSettings.dataPath)));

    ShowTabPanel(0);
    // The folder dialog is made on the first Browse (FolderDialog).
}

Game_Corvane::Game_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : TabPanel(parent, position, size)
{
    AddLinksBlock(this, wxPoint(10, 64));
    dataPathText = AddPathRow(this, _("Game Data Path:"), 194, 198, ID_CORVANE_BROWSE_DATA);
    AddFindButton(this, ID_CORVANE_FIND_DATA, FindWindow(ID_CORVANE_BROWSE_DATA), dataPathText);
    // Deliberate: Connect, as for every member handler (docs/design.md).
    Connect(ID_CORVANE_BROWSE_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Corvane::OnBrowseDataPath));
    Connect(ID_CORVANE_FIND_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Corvane::OnFindDataPath));
    // Under the path row; the space right of Browse stays free.
    dataStatus = new DataStatusText(
        this, parent, ENGINE_CORVANE, [] { return FieldText(corvaneSettings.dataPath); }, wxPoint(4, 240),
        wxSize(490, 120));
}

namespace
{
FolderField DataPathField()
{
    return {gameCorvanePanel->dataPathText, sizeof corvaneSettings.dataPath,
            [](const std::string& folder) { return StoreFieldText(corvaneSettings.dataPath, folder); },
            SaveCorvaneSettings, &EngineRow(ENGINE_CORVANE)};
}
} // namespace

void Game_Corvane::OnBrowseDataPath(wxCommandEvent&)
{
    BrowseForFolder(
        FolderDialog(corvaneDataPathDialog, gameCorvanePanel->GetParent(), _("Select the Dark Forces path")),
        DataPathField());
    gameCorvanePanel->dataStatus->RefreshStatus();
}

void Game_Corvane::OnFindDataPath(wxCommandEvent&)
{
    FindDataFolder(gameCorvanePanel->GetParent(), ENGINE_CORVANE, DataPathField());
    gameCorvanePanel->dataStatus->RefreshStatus();
}
