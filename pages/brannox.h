// The Brannox page: header, Play, tab bar, the Game and Graphics tabs and their option saving.
#pragma once

#include "pages/page_blocks.h"

#include <wx/arrstr.h>

struct BrannoxSettings;
class wxCheckBox;
class wxDirDialog;
class wxListBox;
class wxTextCtrl;

class Brannox : public TabbedPage
{
public:
    Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size);

private:
    void AddPanels() override;
};

class Game_Brannox : public TabPanel
{
public:
    using TabPanel::TabPanel;

    void OnBrowseDataPath(wxCommandEvent& event);
    void OnBrowseModPath(wxCommandEvent& event);

    wxTextCtrl* dataPathText;
    wxTextCtrl* modPathText;
    wxCheckBox* godModeCheck;
    wxCheckBox* enableMod0Check;

private:
    void BuildControls() override;
};

class Graphics_Brannox : public TabPanel
{
public:
    using TabPanel::TabPanel;

    wxListBox* textureFilterList;
    wxCheckBox* vsyncCheck;
    wxCheckBox* bloomCheck;
    wxCheckBox* smoothSkyCheck;
    wxCheckBox* fakeBumpCheck;
    wxCheckBox* emulate320x200Check;
    wxCheckBox* fullscreenCheck;
    wxListBox* videoResolutionList;

    // Lists the display's modes into displayModes the first time it is called for this page, so
    // the list (and its "EnumDisplayDevices failed" line) is made once, by whichever needs it
    // first: the tab's first show or an option change while the tab was never shown.
    void ListModesOnce();
    const wxArrayString& ModeRows() const { return modeRows; }

private:
    void BuildControls() override;

    bool modesListed = false;
    wxArrayString modeRows;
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

// Set once by the Brannox page's Build; the handlers reach the controls through them. Deliberate:
// the option handler is one free function behind ten controls on two panels, and Browse runs on
// the panel, so these process-wide references are the one place the page's windows are found.
extern OnDemand<Game_Brannox> gameBrannoxPanel;
extern OnDemand<Graphics_Brannox> graphicsBrannoxPanel;
extern OnDemand<Sound_Brannox> soundBrannoxPanel;
extern OnDemand<Input_Brannox> inputBrannoxPanel;
extern wxDirDialog* brannoxDataPathDialog;
extern wxDirDialog* brannoxModPathDialog;

// Sets the Graphics tab from brannoxSettings and fills the video list; never counts as a change.
void SetGraphicsFromSettings();

// The rows the Graphics tab shows for the record: the texture filter's and the video mode's
// (wxNOT_FOUND when none is selected). The mode row needs the modes listed (ListModesOnce).
int ShownFilterRow(const BrannoxSettings& settings);
int ShownModeRow(const BrannoxSettings& settings);

// Every Brannox option control leads here: re-read all ten, pack them into brannoxSettings, save.
// The controls of a tab not yet built count with the values they would show (GraphicsShown).
void OnBrannoxOptionChanged(wxCommandEvent& event);
