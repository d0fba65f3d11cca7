// The Brannox page: header, Play, tab bar, the Game and Graphics tabs and their option saving.
#pragma once

#include "pages/tabbed_page.h"

class Brannox;
class DataStatusText;
class wxCheckBox;
class wxDirDialog;
class wxListBox;
class wxTextCtrl;

class Game_Brannox : public TabPanel
{
public:
    Game_Brannox(Brannox& page, const wxPoint& position, const wxSize& size);

    void OnBrowseDataPath(wxCommandEvent& event);
    void OnBrowseModPath(wxCommandEvent& event);
    void OnFindDataPath(wxCommandEvent& event);    // the "Find Game Data" dialog for the data path
    void OnInstallDataPath(wxCommandEvent& event); // the "Install Game Data" dialog for the data path

    wxTextCtrl* dataPathText;
    wxTextCtrl* modPathText;
    wxCheckBox* godModeCheck;
    wxCheckBox* enableMod0Check;
    DataStatusText* dataStatus;

private:
    Brannox& page;
};

class Graphics_Brannox : public TabPanel
{
public:
    Graphics_Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size);

    wxListBox* textureFilterList;
    wxCheckBox* vsyncCheck;
    wxCheckBox* bloomCheck;
    wxCheckBox* smoothSkyCheck;
    wxCheckBox* fakeBumpCheck;
    wxCheckBox* emulate320x200Check;
    wxCheckBox* fullscreenCheck;
    wxListBox* videoResolutionList;
};

class Sound_Brannox : public TabPanel
{
public:
    using TabPanel::TabPanel;
};

class Input_Brannox : public TabPanel
{
public:
    using TabPanel::TabPanel;
};

class Brannox : public TabbedPage
{
public:
    Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size);

    // The tabs; the Game tab is made with the page, the others are null until made.
    Game_Brannox* GameTab() const { return static_cast<Game_Brannox*>(Tab(0)); }
    Graphics_Brannox* GraphicsTab() const { return static_cast<Graphics_Brannox*>(Tab(1)); }
    Sound_Brannox* SoundTab() const { return static_cast<Sound_Brannox*>(Tab(2)); }
    Input_Brannox* InputTab() const { return static_cast<Input_Brannox*>(Tab(3)); }

    // The folder dialogs, made on their first use (FolderDialog) and kept, so each reopens at the
    // folder chosen last in it.
    wxDirDialog& DataPathDialog();
    wxDirDialog& ModPathDialog();
    // How many of the two are made.
    int FolderDialogsMade() const { return (dataPathDialog != nullptr) + (modPathDialog != nullptr); }

    // Every option control of both tabs leads here: what the user changed goes into
    // brannoxSettings (SaveToRecord), which is saved whole.
    void OnBrannoxOptionChanged(wxCommandEvent& event);

private:
    // The record shown on a tab as the tab is made; never counts as a change.
    void LoadFromRecord(Game_Brannox& game) const;
    void LoadFromRecord(Graphics_Brannox& graphics) const;
    // The one option `changed` names, from its control, into brannoxSettings. A list's field is
    // written only by a pick in that list.
    void SaveToRecord(const wxCommandEvent& changed) const;

    wxDirDialog* dataPathDialog = nullptr;
    wxDirDialog* modPathDialog = nullptr;
};
