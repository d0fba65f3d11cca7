// The Corvane page: header, Play, tab bar, and its Game tab with the data-path row.
#pragma once

#include "pages/page_blocks.h"

class wxDirDialog;
class wxTextCtrl;

class Corvane : public TabbedPage
{
public:
    Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size);

private:
    void AddPanels() override;
};

class Game_Corvane : public TabPanel
{
public:
    using TabPanel::TabPanel;

    void OnBrowseDataPath(wxCommandEvent& event);

    wxTextCtrl* dataPathText;

private:
    void BuildControls() override;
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

// Set once by the Corvane page's Build; the handlers reach the panels and the dialog through them.
// Deliberate: process-wide, like the Brannox page's.
extern OnDemand<Game_Corvane> gameCorvanePanel;
extern OnDemand<Graphics_Corvane> graphicsCorvanePanel;
extern OnDemand<Sound_Corvane> soundCorvanePanel;
extern OnDemand<Input_Corvane> inputCorvanePanel;
extern wxDirDialog* corvaneDataPathDialog;
