// The tabbed page: its tab bar, its panels made when first needed, tab switching and focus.
#include "pages/tabbed_page.h"

#include "engines/engine_table.h"
#include "pages/font_layout.h"
#include "platform/compact_style.h"
#include "platform/accessibility.h"
#include "system/stacking.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/toolbar.h>

KeyboardToolBar* AddTabBar(wxWindow* page, const wxString& engineName, const TabIds& ids)
{
    auto* bar = new KeyboardToolBar(page, wxID_ANY, wxPoint(0, 0), wxSize(500, 32),
                                    wxTB_HORIZONTAL | wxTB_NOICONS | wxTB_TEXT, engineName);
    UseCompactTabBar(bar);
    // TRANSLATORS: the four tabs of an engine page.
    const wxString labels[] = {_("Game"), _("Graphics"), _("Sound"), _("Input")};
    for (std::size_t i = 0; i < ids.size(); ++i)
        bar->AddTool(ids[i], labels[i], wxNullBitmap, wxNullBitmap, wxITEM_NORMAL, labels[i], wxEmptyString,
                     nullptr);
    bar->Realize();
    // TRANSLATORS: a screen reader's name for an engine page's tab bar; %s is the engine.
    SetToolBarAccessibleName(bar, wxString::Format(_("%s tabs"), engineName));
    return bar;
}

TabbedPage::TabbedPage(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& header,
                       const Engine& engine, const TabIds& tabIds)
    : PagePanel(parent, position, size)
{
    // Keyboard order: the tab bar, the tab panels (each put before Play as it is made), Play.
    AddHeader(this, header, wxPoint(10, 32));
    tabBar = AddTabBar(this, engine.name, tabIds);
    playButton = AddPlayButton(this, wxPoint(500, 520));
    // Deliberate: Connect, one id per call, as every control but the File menu is wired.
    Connect(tabIds[0], wxEVT_TOOL, wxCommandEventHandler(TabbedPage::OnGameTab));
    Connect(tabIds[1], wxEVT_TOOL, wxCommandEventHandler(TabbedPage::OnGraphicsTab));
    Connect(tabIds[2], wxEVT_TOOL, wxCommandEventHandler(TabbedPage::OnSoundTab));
    Connect(tabIds[3], wxEVT_TOOL, wxCommandEventHandler(TabbedPage::OnInputTab));
}

void TabbedPage::AddTabPanels(const std::array<TabSlots::Maker, 4>& makers)
{
    tabs = TabSlots(makers, [this](std::size_t index, wxWindow* tab) { PlaceTab(index, tab); });
    tabs.Ensure(0);
}

void TabbedPage::PlaceTab(std::size_t index, wxWindow* tab)
{
    tab->MoveBeforeInTabOrder(playButton);
    SetPanelAccessibleName(tab, tabBar->GetToolByPos(static_cast<int>(index))->GetLabel());
    // Beneath the header, Play and the tab bar, whenever it was made.
    KeepBelowSiblings(tab);
    // A panel added to a page already fitted to the font is fitted with it: the page is laid out
    // again from its given rectangles, as if the panel had been there from the start.
    RefitPageToFont(this);
}

void TabbedPage::ShowTabPanel(std::size_t shown)
{
    tabs.Ensure(shown);
    const auto& panels = tabs.Items();
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (panels[i] != nullptr)
            panels[i]->Show(i == shown);
    shownTab = shown;
    tabBar->SetCurrentTool(tabBar->GetToolByPos(static_cast<int>(shown))->GetId());
}

void TabbedPage::ShowTab(std::size_t shown)
{
    wxWindow* top = wxGetTopLevelParent(this);
    const bool byKeyboard = top != nullptr && top->IsShown() && IsKeyboardAction(top);
    ShowTabPanel(shown);
    if (byKeyboard)
        FocusFirstControl();
}

void TabbedPage::OnGameTab(wxCommandEvent&)
{
    ShowTab(0);
}
void TabbedPage::OnGraphicsTab(wxCommandEvent&)
{
    ShowTab(1);
}
void TabbedPage::OnSoundTab(wxCommandEvent&)
{
    ShowTab(2);
}
void TabbedPage::OnInputTab(wxCommandEvent&)
{
    ShowTab(3);
}

void TabbedPage::ShowNeighbourTab(int step)
{
    const int count = static_cast<int>(tabs.Items().size());
    const int next = (static_cast<int>(shownTab) + step % count + count) % count;
    // The click's own event, so the switch runs the tab tool's handler.
    wxCommandEvent click(wxEVT_TOOL, tabBar->GetToolByPos(next)->GetId());
    click.SetEventObject(tabBar);
    tabBar->ProcessWindowEvent(click);
}

namespace
{
// Focuses the first control of `window`, in keyboard order, that Tab would stop at. Tab panels
// are skipped: a page's shown tab is asked first.
bool FocusFirstChild(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        if (dynamic_cast<wxPanel*>(child) == nullptr && child->IsShown() &&
            child->CanAcceptFocusFromKeyboard())
        {
            child->SetFocus();
            return true;
        }
    return false;
}
} // namespace

bool TabbedPage::FocusFirstControl()
{
    // The shown tab first: it is what the switch brought up.
    if (FocusFirstChild(tabs[shownTab]))
        return true;
    // A tab without controls: its tool, from where the arrows go on along the tabs.
    if (tabBar->FocusTool(tabBar->GetToolByPos(static_cast<int>(shownTab))->GetId()))
        return true;
    return FocusFirstChild(this);
}

bool FocusFirstControl(wxWindow* page)
{
    if (auto* tabbed = dynamic_cast<TabbedPage*>(page))
        return tabbed->FocusFirstControl();
    return FocusFirstChild(page);
}
