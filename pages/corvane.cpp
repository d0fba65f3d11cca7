// The Corvane page and its Game tab with the data-path row.
#include "pages/corvane.h"

#include "engines/engine_table.h"
#include "engines/ids.h"
#include "pages/data_status_view.h"
#include "pages/folder_choice.h"
#include "pages/links.h"
#include "platform/path_text.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/textctrl.h>

// Builds the Corvane page and its Game tab, whose one row holds the game data path. The page hands
// its header text, engine row and four tab ids to TabbedPage, then gives one maker per tab; only
// the Game maker loads the record into its tab. The Browse, Find and Install handlers each let the
// user pick a folder through a shared helper, then ask the tab's DataStatusText to check the
// stored folder again. The Browse dialog is kept by the page, so it reopens at the folder chosen
// last.
Corvane::Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : TabbedPage(parent, position, size,
                 _("Corvane - Dark Forces Emulated, Enhanced and optionally Extended."),
                 EngineRow(ENGINE_CORVANE),
                 {ID_CORVANE_GAME_TAB, ID_CORVANE_GRAPHICS_TAB, ID_CORVANE_SOUND_TAB, ID_CORVANE_INPUT_TAB})
{
    // Tab 0 is built here so that the record's path is in its field before the tab is first seen;
    // the other three come from PlainTab.
    AddTabPanels({[this]
                  {
                      auto* game = new Game_Corvane(*this, PageOrigin(), PageSize());
                      LoadFromRecord(*game);
                      return game;
                  },
                  PlainTab<Graphics_Corvane>(), PlainTab<Sound_Corvane>(), PlainTab<Input_Corvane>()});
    // The Game tab is shown first; GameTab's cast depends on Tab(0) being this Game_Corvane.
    ShowTabPanel(0);
}

wxDirDialog& Corvane::DataPathDialog()
{
    return FolderDialog(dataPathDialog, this, _("Select the Dark Forces path"));
}

void Corvane::LoadFromRecord(Game_Corvane& game) const
{
    // ChangeValue sends no event: building the page is no edit.
    game.dataPathText->ChangeValue(BytesToDisplay(FieldText(corvaneSettings.dataPath)));
}

Game_Corvane::Game_Corvane(Corvane& corvanePage, const wxPoint& position, const wxSize& size)
    : TabPanel(&corvanePage, position, size), page(corvanePage)
{
    AddLinksBlock(this, wxPoint(10, 64));
    dataPathText = AddPathRow(this, _("Game Data Path:"), 194, 198, ID_CORVANE_BROWSE_DATA);
    wxButton* find =
        AddFindButton(this, ID_CORVANE_FIND_DATA, FindWindow(ID_CORVANE_BROWSE_DATA), dataPathText);
    // Deliberate: Connect, as for every member handler (docs/design.md).
    Connect(ID_CORVANE_BROWSE_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Corvane::OnBrowseDataPath));
    Connect(ID_CORVANE_FIND_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Corvane::OnFindDataPath));
    Connect(ID_CORVANE_INSTALL_DATA, wxEVT_BUTTON, wxCommandEventHandler(Game_Corvane::OnInstallDataPath));
    // Under the path row; the space right of Browse stays free.
    dataStatus =
        new DataStatusText(this, &page, FolderSetting::CorvaneData, wxPoint(4, 240), wxSize(490, 120));
    // Made after the status, whose top is level with Install's: reading order is row by row, left to right.
    AddInstallButton(this, ID_CORVANE_INSTALL_DATA, find, dataPathText);
}

void Game_Corvane::OnBrowseDataPath(wxCommandEvent&)
{
    // The next answer is said aloud only when a folder was chosen; the status is checked again on
    // every return from the dialog.
    if (BrowseForFolder(page.DataPathDialog(), {dataPathText, FolderSetting::CorvaneData}))
        dataStatus->SayNextAnswer(ChosenFolderText({dataPathText, FolderSetting::CorvaneData}));
    dataStatus->RefreshStatus();
}

void Game_Corvane::OnFindDataPath(wxCommandEvent&)
{
    if (FindDataFolder(&page, {dataPathText, FolderSetting::CorvaneData}))
        dataStatus->SayNextAnswer(ChosenFolderText({dataPathText, FolderSetting::CorvaneData}));
    dataStatus->RefreshStatus();
}

void Game_Corvane::OnInstallDataPath(wxCommandEvent&)
{
    // No result is read from Install here, so no answer is announced; only the status is checked
    // again.
    InstallDataFolder(&page, {dataPathText, FolderSetting::CorvaneData});
    dataStatus->RefreshStatus();
}
