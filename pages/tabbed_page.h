// A page with tabs: header, Play, the tab bar, and four tab panels made when first needed.
#pragma once

#include "pages/made_when_needed.h"
#include "pages/page_base.h"

#include <array>
#include <cstddef>

struct Engine;
class KeyboardToolBar;
class wxCommandEvent;

// Tab tool ids in bar order: Game, Graphics, Sound, Input.
using TabIds = std::array<int, 4>;
// The four tab panels in the same order.
using TabSlots = MadeWhenNeeded<wxWindow, 4>;

// The text-only tool bar that serves as tabs; the caller connects the tools to its handlers.
KeyboardToolBar* AddTabBar(wxWindow* page, const wxString& engineName, const TabIds& ids);

// Its constructor makes the header, Play and the tab bar, and connects the tab tools; each panel
// goes before Play in the keyboard order, which is the reading order. The engine's page then gives
// its panels' makers to AddTabPanels, which makes the Game panel. The other panels are made on their
// first show, or earlier by BuildNextTab (the main window builds what is not yet seen while it waits
// for input); each maker sets its panel from the settings record in memory, so a tab looks the same
// whenever it was built.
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

    // Tab panel `index` in the order Game, Graphics, Sound, Input; null until made.
    wxWindow* Tab(std::size_t index) const { return tabs[index]; }
    // Makes tab panel `index` if it is not made yet; it stays hidden.
    wxWindow* BuildTab(std::size_t index) { return tabs.Ensure(index); }
    // Makes the first panel not made yet; false when all four are.
    bool BuildNextTab() { return tabs.BuildNext(); }

protected:
    TabbedPage(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& header,
               const Engine& engine, const TabIds& tabIds);

    // Takes the makers of the four panels in the order Game, Graphics, Sound, Input, and makes the
    // Game panel now.
    void AddTabPanels(const std::array<TabSlots::Maker, 4>& makers);

    // The maker of a tab panel without settings.
    template <class Panel>
    TabSlots::Maker PlainTab()
    {
        return [this] { return new Panel(this, PageOrigin(), PageSize()); };
    }

    // Shows panel `shown` (making it first if need be) and hides the others: in the order Game,
    // Graphics, Sound, Input. Switched by keyboard, the focus moves to the tab's first control.
    void ShowTab(std::size_t shown);
    // The same, moving no focus: for a page being built, whatever led to it.
    void ShowTabPanel(std::size_t shown);

private:
    // A panel made late sits below the page's own controls and the page is fitted again.
    void PlaceTab(std::size_t index, wxWindow* tab);

    wxButton* playButton = nullptr;
    KeyboardToolBar* tabBar = nullptr;
    TabSlots tabs;
    std::size_t shownTab = 0;
};

// Gives the focus to the first control, in keyboard order, of `page`: on a TabbedPage that of the
// shown tab, otherwise the page's first focusable control. False when there is none.
bool FocusFirstControl(wxWindow* page);
