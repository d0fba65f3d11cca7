// The Corvane page and its tabs, built in the order the engine page pattern fixes.
#include "pages/corvane.h"

#include "app/ids.h"
#include "pages/data_status_view.h"
#include "pages/page_blocks.h"
#include "platform/path_text.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include <wx/dirdlg.h>
#include <wx/textctrl.h>

Game_Corvane* gameCorvanePanel = nullptr;
Graphics_Corvane* graphicsCorvanePanel = nullptr;
Sound_Corvane* soundCorvanePanel = nullptr;
Input_Corvane* inputCorvanePanel = nullptr;
wxDirDialog* corvaneDataPathDialog = nullptr;

namespace
{
TabPanels CorvaneTabs()
{
    return {gameCorvanePanel, graphicsCorvanePanel, soundCorvanePanel, inputCorvanePanel};
}
} // namespace

Corvane::Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    AddHeader(this, "Corvane - Dark Forces Emulated, Enhanced and optionally Extended.", wxPoint(10, 32));
    AddPlayButton(this, wxPoint(500, 520));
    AddTabBar(this, "Corvane",
              {ID_CORVANE_GAME_TAB, ID_CORVANE_GRAPHICS_TAB, ID_CORVANE_SOUND_TAB, ID_CORVANE_INPUT_TAB});
    Connect(ID_CORVANE_GAME_TAB, wxEVT_COMMAND_TOOL_CLICKED, wxCommandEventHandler(Corvane::OnGameTab));
    Connect(ID_CORVANE_GRAPHICS_TAB, wxEVT_COMMAND_TOOL_CLICKED,
            wxCommandEventHandler(Corvane::OnGraphicsTab));
    Connect(ID_CORVANE_SOUND_TAB, wxEVT_COMMAND_TOOL_CLICKED, wxCommandEventHandler(Corvane::OnSoundTab));
    Connect(ID_CORVANE_INPUT_TAB, wxEVT_COMMAND_TOOL_CLICKED, wxCommandEventHandler(Corvane::OnInputTab));

    const wxPoint tabPosition(1, 1);
    const wxSize tabSize(711, 569);
    gameCorvanePanel = new Game_Corvane(this, tabPosition, tabSize);
    graphicsCorvanePanel = new Graphics_Corvane(this, tabPosition, tabSize);
    soundCorvanePanel = new Sound_Corvane(this, tabPosition, tabSize);
    inputCorvanePanel = new Input_Corvane(this, tabPosition, tabSize);
    KeepTabsBelowPageControls(CorvaneTabs());

    gameCorvanePanel->dataPathText->SetValue(BytesToDisplay(FieldText(corvaneSettings.dataPath)));
    ShowTab(CorvaneTabs(), 0);
    // The folder dialog is made on the first Browse (FolderDialog).
}

void Corvane::OnGameTab(wxCommandEvent&)
{
    ShowTab(CorvaneTabs(), 0);
}
void Corvane::OnGraphicsTab(wxCommandEvent&)
{
    ShowTab(CorvaneTabs(), 1);
}
void Corvane::OnSoundTab(wxCommandEvent&)
{
    ShowTab(CorvaneTabs(), 2);
}
void Corvane::OnInputTab(wxCommandEvent&)
{
    ShowTab(CorvaneTabs(), 3);
}

Game_Corvane::Game_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    AddLinksBlock(this, wxPoint(10, 64));
    dataPathText = AddPathRow(this, "Game Data Path:", 194, 198, ID_CORVANE_BROWSE_DATA);
    Connect(ID_CORVANE_BROWSE_DATA, wxEVT_COMMAND_BUTTON_CLICKED,
            wxCommandEventHandler(Game_Corvane::OnBrowseDataPath));
    // Under the path row; the space right of Browse stays free.
    dataStatus = new DataStatusText(
        this, parent, ENGINE_CORVANE, [] { return FieldText(corvaneSettings.dataPath); }, wxPoint(4, 240),
        wxSize(490, 120));
}

void Game_Corvane::OnBrowseDataPath(wxCommandEvent&)
{
    BrowseForFolder(
        FolderDialog(corvaneDataPathDialog, gameCorvanePanel->GetParent(), "Select the Dark Forces path"),
        *gameCorvanePanel->dataPathText, sizeof corvaneSettings.dataPath,
        [](const std::string& folder) { return StoreFieldText(corvaneSettings.dataPath, folder); },
        [](std::string& reason) { return SaveCorvaneSettings(reason); }, kCorvaneSettingsName);
    gameCorvanePanel->dataStatus->RefreshStatus();
}

Graphics_Corvane::Graphics_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL | wxNO_BORDER)
{
}

Sound_Corvane::Sound_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL | wxNO_BORDER)
{
}

Input_Corvane::Input_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL | wxNO_BORDER)
{
}
