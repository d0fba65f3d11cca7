// The Corvane page: header, Play, tab bar, and its Game tab with the data-path row.
#pragma once

#include "pages/tabbed_page.h"

class Corvane;
class DataStatusText;
class wxDirDialog;
class wxTextCtrl;

class Game_Corvane : public TabPanel
{
public:
    Game_Corvane(Corvane& page, const wxPoint& position, const wxSize& size);

    void OnBrowseDataPath(wxCommandEvent& event);
    void OnFindDataPath(wxCommandEvent& event);    // the "Find Game Data" dialog for the data path
    void OnInstallDataPath(wxCommandEvent& event); // the "Install Game Data" dialog for the data path

    wxTextCtrl* dataPathText;
    DataStatusText* dataStatus;

private:
    Corvane& page;
};

class Graphics_Corvane : public TabPanel
{
public:
    using TabPanel::TabPanel;
};

class Sound_Corvane : public TabPanel
{
public:
    using TabPanel::TabPanel;
};

class Input_Corvane : public TabPanel
{
public:
    using TabPanel::TabPanel;
};

class Corvane : public TabbedPage
{
public:
    Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size);

    // The tabs; the Game tab is made with the page, the others are null until made.
    Game_Corvane* GameTab() const { return static_cast<Game_Corvane*>(Tab(0)); }
    Graphics_Corvane* GraphicsTab() const { return static_cast<Graphics_Corvane*>(Tab(1)); }
    Sound_Corvane* SoundTab() const { return static_cast<Sound_Corvane*>(Tab(2)); }
    Input_Corvane* InputTab() const { return static_cast<Input_Corvane*>(Tab(3)); }

    // The folder dialog, made on its first use (FolderDialog) and kept, so it reopens at the folder
    // chosen last.
    wxDirDialog& DataPathDialog();

private:
    // The record shown on the Game tab as it is made; never counts as a change. The tab's one
    // setting goes back into the record through UseFolder.
    void LoadFromRecord(Game_Corvane& game) const;

    wxDirDialog* dataPathDialog = nullptr;
};
