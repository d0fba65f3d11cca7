// Choosing a folder for a setting: the path row, Browse with its folder dialog, Find, and what
// either does with the folder chosen.
#pragma once

#include "engines/ids.h"
#include "settings/folder_settings.h"

#include <wx/string.h>

#include <string>

class wxButton;
class wxDirDialog;
class wxTextCtrl;
class wxWindow;

// One "label, read-only text, Browse" row; returns the text control, named after its label.
wxTextCtrl* AddPathRow(wxWindow* tab, const wxString& label, int textY, int labelY, int browseId);

// A "Browse" button keeps its text; its accessible description names the field it fills.
void DescribeBrowseButton(wxWindow* browse, wxWindow* field);

// The folder dialog kept in `slot`, made on its first use: a GTK file chooser costs more to build
// than the rest of the window, and most runs never browse. Kept afterwards, so it reopens at the
// folder chosen last.
wxDirDialog& FolderDialog(wxDirDialog*& slot, wxWindow* page, const wxString& message);

// A folder setting as Browse and Find fill it: the row's text and the record field it stands for.
struct FolderField
{
    wxTextCtrl* text;
    FolderSetting setting;
};

// What choosing `folder` (its bytes) does, wherever it was chosen: a folder too long for the field
// is refused whole in an ERROR box (false); else it is shown, stored and saved, and a failed save is
// reported in the status bar.
bool UseFolder(const std::string& folder, const FolderField& field);

// What a screen reader says of a field once a folder has gone into it: its name and its path.
wxString ChosenFolderText(const FolderField& field);

// The Browse sequence: run the dialog (Platform::ChooseFolder); on OK, UseFolder. True when the
// field took a new folder.
bool BrowseForFolder(wxDirDialog& dialog, const FolderField& field);

// The "Find..." button right of the Browse button `browse`, with its description naming `field`.
wxButton* AddFindButton(wxWindow* tab, int id, wxWindow* browse, wxWindow* field);

// The Find sequence: the "Find Game Data" dialog for the field's engine, modal to `page`; the folder
// picked there goes to UseFolder. True when the field took a new folder.
bool FindDataFolder(wxWindow* page, const FolderField& field);

// The "Install..." button under the Find button `find` (in Find's place where Find is not shown),
// with its description naming `field`.
wxButton* AddInstallButton(wxWindow* tab, int id, wxWindow* find, wxWindow* field);

// The Install sequence: the "Install Game Data" dialog for the field's engine, modal to `page`; the
// data folder it installed goes to UseFolder at once, and the dialog says so.
void InstallDataFolder(wxWindow* page, const FolderField& field);
