// The building blocks that several pages share: header, Play, tab bar, tabs, links, path rows, Browse.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

struct Engine;
class wxButton;
class wxDirDialog;
class wxStaticText;
class wxTextCtrl;
class wxToolBar;
class wxWindow;

// Tab tool ids in bar order: Game, Graphics, Sound, Input.
using TabIds = std::array<int, 4>;
// The four tab panels in the same order.
using TabPanels = std::array<wxWindow*, 4>;

wxStaticText* AddHeader(wxWindow* page, const wxString& text, const wxPoint& position);

// The Play button (id 19); its click goes to OnPlay whatever page it is on.
wxButton* AddPlayButton(wxWindow* page, const wxPoint& position);

// The text-only tool bar that serves as tabs; the caller connects the tools to its handlers.
wxToolBar* AddTabBar(wxWindow* page, const wxString& engineName, const TabIds& ids);

// Makes a page's tab panels stay beneath its header, Play button and tab bar.
void KeepTabsBelowPageControls(const TabPanels& panels);

// Shows panel `shown` and hides the others, always in the order Game, Graphics, Sound, Input.
void ShowTab(const TabPanels& panels, std::size_t shown);

// The intro text and the four web links; links start 30 pixels below the intro, 20 apart.
void AddLinksBlock(wxWindow* parent, const wxPoint& introPosition);
std::string SiteLink(const char* path); // the site's base address followed by `path`

// One "label, read-only text, Browse" row; returns the text control.
wxTextCtrl* AddPathRow(wxWindow* tab, const wxString& label, int textY, int labelY, int browseId);

// The folder dialog kept in `slot`, made on its first use: a GTK file chooser costs more to build
// than the rest of the window, and most runs never browse. Kept afterwards, so it reopens at the
// folder chosen last.
wxDirDialog& FolderDialog(wxDirDialog*& slot, wxWindow* page, const wxString& message);

// The Browse sequence: run the dialog (Platform::ChooseFolder); on OK refuse a folder too long for the field,
// else show it, store it and save. `store` copies the bytes into the record (false when they do not fit) and
// `save` rewrites the settings file; a failed save is reported in the status bar.
void BrowseForFolder(wxDirDialog& dialog, wxTextCtrl& pathText, std::size_t fieldSize,
                     const std::function<bool(const std::string&)>& store,
                     const std::function<bool(std::string&)>& save, const Engine& engine);

// Status-bar report of a save: "Could not save <settings file>: <reason>", and the engine's status
// text again once a later save succeeds.
void ReportSave(wxWindow* from, bool saved, const Engine& engine, const std::string& reason);

// The whole of an information page: header, links block and Play button.
void BuildInformationPage(wxWindow* page, const wxString& header);
