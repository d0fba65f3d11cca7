// The building blocks that several pages share: the page geometry, the tabbed page (header, Play,
// tab bar, four panels), links, path rows, Browse and the save report.
#pragma once

#include "engines/ids.h"

#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

struct Engine;
class KeyboardToolBar;
class wxButton;
class wxCommandEvent;
class wxDirDialog;
class wxStaticText;
class wxTextCtrl;
class wxToolBar;
class wxWindow;

// Every page and every tab panel sits at the same place in its parent, with the same size and
// style. Deliberate: fixed pixel positions, not sizers; the layout is the engines' own.
inline wxPoint PageOrigin()
{
    return wxPoint(1, 1);
}
inline wxSize PageSize()
{
    return wxSize(711, 569);
}
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

// Tab tool ids in bar order: Game, Graphics, Sound, Input.
using TabIds = std::array<int, 4>;
// The four tab panels in the same order; null until made.
using TabPanels = std::array<wxWindow*, 4>;

wxStaticText* AddHeader(wxWindow* page, const wxString& text, const wxPoint& position);

// The Play button (id 19); its click goes to OnPlay whatever page it is on.
wxButton* AddPlayButton(wxWindow* page, const wxPoint& position);

// The text-only tool bar that serves as tabs; the caller connects the tools to its handlers.
KeyboardToolBar* AddTabBar(wxWindow* page, const wxString& engineName, const TabIds& ids);

// A page or tab panel: the page's origin and size, the panel style. Made hidden, so a panel built
// while its window is on screen is never drawn before it is whole; the page or tab that shows it
// calls Show.
class PagePanel : public wxPanel
{
public:
    PagePanel(wxWindow* parent, const wxPoint& position, const wxSize& size);
};

// A tab panel. Tabs with no controls are just this.
class TabPanel : public PagePanel
{
public:
    using PagePanel::PagePanel;
};

// Makes a tab panel in its page (and stores it where the page's handlers find it).
using TabMaker = std::function<wxWindow*(wxWindow* page)>;

// The maker of a panel of type Panel, stored in `slot`.
template <class Panel>
TabMaker MakeTab(Panel*& slot)
{
    return [&slot](wxWindow* page) { return slot = new Panel(page, PageOrigin(), PageSize()); };
}

// A page with tabs. Its constructor makes the header, Play and the tab bar, and connects the tab
// tools; each panel goes before Play in the keyboard order, which is the reading order. The engine's page
// then gives its panels' makers to AddTabPanels, which makes the Game panel; the engine's page sets it from
// the settings record. The other panels are made on their first show, or earlier by BuildNextTab (the main
// window builds what is not yet seen while it waits for input), and set from the record in memory as they are
// made: a tab looks the same whenever it was built.
class TabbedPage : public PagePanel
{
public:
    // Each shows its own panel and hides the other three (ShowTab).
    void OnGameTab(wxCommandEvent& event);
    void OnGraphicsTab(wxCommandEvent& event);
    void OnSoundTab(wxCommandEvent& event);
    void OnInputTab(wxCommandEvent& event);

    // Clicks the tab tool after (step 1) or before (step -1) the shown tab, wrapping around, so
    // the switch runs the tool's own handler.
    void ShowNeighbourTab(int step);

    // Gives the focus to the first control of the shown tab, or to its tab tool when the tab has
    // none (the arrows go on along the tabs from there). False when nothing takes it.
    bool FocusFirstControl();

    // Makes tab panel `index` if it is not made yet; it stays hidden.
    void BuildTab(std::size_t index);
    // Makes the first panel not made yet; false when all four are.
    bool BuildNextTab();

protected:
    TabbedPage(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& header,
               const Engine& engine, const TabIds& tabIds);

    // Takes the makers of the four panels in the order Game, Graphics, Sound, Input, and makes the
    // Game panel now.
    void AddTabPanels(const std::array<TabMaker, 4>& makers);

    // Shows panel `shown` (making it first if need be) and hides the others: in the order Game,
    // Graphics, Sound, Input. Switched by keyboard, the focus moves to the tab's first control.
    void ShowTab(std::size_t shown);
    // The same, moving no focus: for a page being built, whatever led to it.
    void ShowTabPanel(std::size_t shown);

private:
    wxButton* playButton = nullptr;
    KeyboardToolBar* tabBar = nullptr;
    std::array<TabMaker, 4> tabMakers;
    TabPanels tabs{};
    std::size_t shownTab = 0;
};

// Gives the focus to the first control, in keyboard order, of `page`: on a TabbedPage that of the
// shown tab, otherwise the page's first focusable control. False when there is none.
bool FocusFirstControl(wxWindow* page);

// The intro text and the four web links; links start 30 pixels below the intro, 20 apart.
void AddLinksBlock(wxWindow* parent, const wxPoint& introPosition);
std::string SiteLink(const char* path); // the site's base address followed by `path`

// One "label, read-only text, Browse" row; returns the text control, named after its label.
wxTextCtrl* AddPathRow(wxWindow* tab, const wxString& label, int textY, int labelY, int browseId);

// A "Browse" button keeps its text; its accessible description names the field it fills.
void DescribeBrowseButton(wxWindow* browse, wxWindow* field);

// The folder dialog kept in `slot`, made on its first use: a GTK file chooser costs more to build
// than the rest of the window, and most runs never browse. Kept afterwards, so it reopens at the
// folder chosen last.
wxDirDialog& FolderDialog(wxDirDialog*& slot, wxWindow* page, const wxString& message);

// A folder setting as Browse and Find fill it: the row's text, the record field's size, and how the
// bytes are stored in the record (false when they do not fit) and the settings file rewritten.
struct FolderField
{
    wxTextCtrl* text;
    std::size_t fieldSize;
    std::function<bool(const std::string&)> store;
    std::function<bool(std::string&)> save;
    const Engine* engine;
};

// What choosing `folder` (its bytes) does, wherever it was chosen: a folder too long for the field
// is refused whole in an ERROR box; else it is shown, stored and saved, and a failed save is
// reported in the status bar.
void UseFolder(const std::string& folder, const FolderField& field);

// The Browse sequence: run the dialog (Platform::ChooseFolder); on OK, UseFolder.
void BrowseForFolder(wxDirDialog& dialog, const FolderField& field);

// The "Find..." button right of the Browse button `browse`, with its description naming `field`.
wxButton* AddFindButton(wxWindow* tab, int id, wxWindow* browse, wxWindow* field);

// The Find sequence: the "Find Game Data" dialog for `engine`, modal to `page`; the folder picked
// there goes to UseFolder.
void FindDataFolder(wxWindow* page, EngineId engine, const FolderField& field);

// Status-bar report of a save: "Could not save <settings file>: <reason>", and the engine's status
// text again once a later save succeeds.
void ReportSave(wxWindow* from, bool saved, const Engine& engine, const std::string& reason);

// An information page: header, links block and Play button.
class InformationPage : public PagePanel
{
protected:
    InformationPage(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& header);
};
