// The Brannox page: header, Play, tab bar, the Game and Graphics tabs and their option saving.
#pragma once

#include "pages/page_blocks.h"

class DataStatusText;
class wxCheckBox;
class wxDirDialog;
class wxListBox;
class wxTextCtrl;

class Brannox : public TabbedPage
{
public:
    Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size);
};

class Game_Brannox : public TabPanel
{
public:
    Game_Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size);

    void OnBrowseDataPath(wxCommandEvent& event);
    void OnBrowseModPath(wxCommandEvent& event);
    void OnFindDataPath(wxCommandEvent& event); // the "Find Game Data" dialog for the data path

    wxTextCtrl* dataPathText;
    wxTextCtrl* modPathText;
    wxCheckBox* godModeCheck;
    wxCheckBox* enableMod0Check;
    DataStatusText* dataStatus;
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

// Set as the Brannox page makes its panels (null until then); the handlers reach the controls
// through them. Deliberate: the option handler is one free function behind ten controls on two
// panels, and Browse runs on the panel, so these process-wide pointers are the one place the
// page's windows are found.
extern Game_Brannox* gameBrannoxPanel;
extern Graphics_Brannox* graphicsBrannoxPanel;
extern Sound_Brannox* soundBrannoxPanel;
extern Input_Brannox* inputBrannoxPanel;
extern wxDirDialog* brannoxDataPathDialog;
extern wxDirDialog* brannoxModPathDialog;

// Sets the Graphics tab from brannoxSettings and fills the video list; never counts as a change.
void SetGraphicsFromSettings();

// Every Brannox option control leads here: re-read the check boxes, and a list only when it sent the
// event (its field stays as stored otherwise), pack them into brannoxSettings, save.
void OnBrannoxOptionChanged(wxCommandEvent& event);
