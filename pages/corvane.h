// The Corvane page: header, Play, tab bar, and its Game tab with the data-path row.
#pragma once

#include "pages/page_blocks.h"

class DataStatusText;
class wxDirDialog;
class wxTextCtrl;

class Corvane : public TabbedPage
{
public:
    Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size);
};

class Game_Corvane : public TabPanel
{
public:
    Game_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size);

    void OnBrowseDataPath(wxCommandEvent& event);
    void OnFindDataPath(wxCommandEvent& event); // the "Find Game Data" dialog for the data path

    wxTextCtrl* dataPathText;
    DataStatusText* dataStatus;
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

// Set as the Corvane page makes its panels (null until then); the handlers reach the panels and the dialog
// through them. Deliberate: process-wide, like the Brannox page's.
extern Game_Corvane* gameCorvanePanel;
extern Graphics_Corvane* graphicsCorvanePanel;
extern Sound_Corvane* soundCorvanePanel;
extern Input_Corvane* inputCorvanePanel;
extern wxDirDialog* corvaneDataPathDialog;
