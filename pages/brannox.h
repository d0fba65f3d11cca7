// The Brannox page: header, Play, tab bar, the Game and Graphics tabs and their option saving.
#pragma once

#include "platform/platform.h"

#include <wx/panel.h>

#include <cstdint>

class DataStatusText;
class wxCheckBox;
class wxDirDialog;
class wxListBox;
class wxTextCtrl;

class Brannox : public wxPanel
{
public:
    Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size);

    void OnGameTab(wxCommandEvent& event);
    void OnGraphicsTab(wxCommandEvent& event);
    void OnSoundTab(wxCommandEvent& event);
    void OnInputTab(wxCommandEvent& event);
};

class Game_Brannox : public wxPanel
{
public:
    Game_Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size);

    void OnBrowseDataPath(wxCommandEvent& event);
    void OnBrowseModPath(wxCommandEvent& event);

    wxTextCtrl* dataPathText;
    wxTextCtrl* modPathText;
    wxCheckBox* godModeCheck;
    wxCheckBox* enableMod0Check;
    DataStatusText* dataStatus;
};

class Graphics_Brannox : public wxPanel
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

class Sound_Brannox : public wxPanel
{
public:
    Sound_Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size);
};

class Input_Brannox : public wxPanel
{
public:
    Input_Brannox(wxWindow* parent, const wxPoint& position, const wxSize& size);
};

// Set once by the Brannox constructor; the handlers reach the controls through them.
extern Game_Brannox* gameBrannoxPanel;
extern Graphics_Brannox* graphicsBrannoxPanel;
extern Sound_Brannox* soundBrannoxPanel;
extern Input_Brannox* inputBrannoxPanel;
extern wxDirDialog* brannoxDataPathDialog;
extern wxDirDialog* brannoxModPathDialog;

// Sets the Graphics tab from brannoxSettings and fills the video list; never counts as a change.
void SetGraphicsFromSettings();

// The row to select for the stored mode: the last exact match (refresh compared on its low 8 bits),
// else the last match of size alone, else -1.
int FindStoredMode(const DisplayMode* modes, int count, std::int16_t width, std::int16_t height,
                   std::uint8_t refresh);

// Every Brannox option control leads here: re-read all ten, pack them into brannoxSettings, save.
void OnBrannoxOptionChanged(wxCommandEvent& event);
