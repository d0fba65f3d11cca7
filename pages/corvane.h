// The Corvane page: header, Play, tab bar, and its Game tab with the data-path row.
#pragma once

#include <wx/panel.h>

class DataStatusText;
class wxDirDialog;
class wxTextCtrl;

class Corvane : public wxPanel
{
public:
    Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size);

    void OnGameTab(wxCommandEvent& event);
    void OnGraphicsTab(wxCommandEvent& event);
    void OnSoundTab(wxCommandEvent& event);
    void OnInputTab(wxCommandEvent& event);
};

class Game_Corvane : public wxPanel
{
public:
    Game_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size);

    void OnBrowseDataPath(wxCommandEvent& event);

    wxTextCtrl* dataPathText;
    DataStatusText* dataStatus;
};

class Graphics_Corvane : public wxPanel
{
public:
    Graphics_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size);
};

class Sound_Corvane : public wxPanel
{
public:
    Sound_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size);
};

class Input_Corvane : public wxPanel
{
public:
    Input_Corvane(wxWindow* parent, const wxPoint& position, const wxSize& size);
};

// Set once by the Corvane constructor; the handlers reach the panels and the dialog through them.
extern Game_Corvane* gameCorvanePanel;
extern Graphics_Corvane* graphicsCorvanePanel;
extern Sound_Corvane* soundCorvanePanel;
extern Input_Corvane* inputCorvanePanel;
extern wxDirDialog* corvaneDataPathDialog;
