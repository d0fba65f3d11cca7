// The shared page blocks, with the positions and styles every page uses.
#include "pages/page_blocks.h"

#include "engines/engine_table.h"
#include "engines/ids.h"
#include "launch/play.h"
#include "pages/find_data_dialog.h"
#include "pages/font_layout.h"
#include "platform/compact_style.h"
#include "platform/language.h"
#include "platform/path_text.h"
#include "system/accessibility.h"
#include "platform/platform.h"
#include "system/features.h"
#include "system/stacking.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace
{
// The last save failure shown, so that a later success replaces that text and no other.
wxString shownSaveFailure;
} // namespace

wxStaticText* AddHeader(wxWindow* page, const wxString& text, const wxPoint& position)
{
    return new PlainText(page, wxID_ANY, text, position, wxSize(500, 32), 0);
}

wxButton* AddPlayButton(wxWindow* page, const wxPoint& position)
{
    auto* play = new wxButton(page, ID_PLAY, _("Play"), position, wxDefaultSize, 0);
    // Connect() takes only member functions; the one Play handler is a free function.
    page->Bind(wxEVT_BUTTON, &OnPlay, ID_PLAY);
    return play;
}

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

PagePanel::PagePanel(wxWindow* parent, const wxPoint& position, const wxSize& size)
{
    Hide();
    Create(parent, wxID_ANY, position, size, kPanelStyle);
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

void TabbedPage::AddTabPanels(const std::array<TabMaker, 4>& makers)
{
    tabMakers = makers;
    BuildTab(0);
}

void TabbedPage::BuildTab(std::size_t index)
{
    if (tabs[index] != nullptr)
        return;
    tabs[index] = tabMakers[index](this);
    tabs[index]->MoveBeforeInTabOrder(playButton);
    SetPanelAccessibleName(tabs[index], tabBar->GetToolByPos(static_cast<int>(index))->GetLabel());
    // Beneath the header, Play and the tab bar, whenever it was made.
    KeepBelowSiblings(tabs[index]);
    // A panel added to a page already fitted to the font is fitted with it: the page is laid out
    // again from its given rectangles, as if the panel had been there from the start.
    RefitPageToFont(this);
}

bool TabbedPage::BuildNextTab()
{
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] == nullptr)
        {
            BuildTab(i);
            return true;
        }
    return false;
}

void TabbedPage::ShowTabPanel(std::size_t shown)
{
    BuildTab(shown);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] != nullptr)
            tabs[i]->Show(i == shown);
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
    const int count = static_cast<int>(tabs.size());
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

std::string SiteLink(const char* path)
{
    return std::string(OSTREL_SITE_URL) + path;
}

void AddLinksBlock(wxWindow* parent, const wxPoint& introPosition)
{
    new PlainText(parent, wxID_ANY,
                  _("For more information and to download the latest version\nuse the links below."),
                  introPosition, wxSize(500, 32), 0);
    struct Link
    {
        const char* label;
        const char* path;
    };
    const Link links[] = {{wxTRANSLATE("Ostrel Engine Website"), "/"},
                          {wxTRANSLATE("Download the latest version"), "/?page_id=50"},
                          {wxTRANSLATE("Visit the Ostrel Engine forums"), "/forums/"},
                          {wxTRANSLATE("Visit the Ostrel Engine blog"), "/?page_id=24"}};
    int y = introPosition.y + 30;
    for (const Link& link : links)
    {
        // Deliberate: the native link button, not the generic hyperlink; the generic one reads
        // differently to a screen reader, ignores Return, looks otherwise, and is no cheaper.
        UseCompactLink(new wxHyperlinkCtrl(parent, wxID_ANY, wxGetTranslation(link.label),
                                           SiteLink(link.path), wxPoint(10, y), wxDefaultSize,
                                           wxHL_DEFAULT_STYLE));
        y += 20;
    }
}

wxTextCtrl* AddPathRow(wxWindow* tab, const wxString& label, int textY, int labelY, int browseId)
{
    auto* caption = new PlainText(tab, wxID_ANY, label, wxPoint(4, labelY), wxSize(128, 32), 0);
    auto* text =
        new ReadOnlyField(tab, wxID_ANY, wxEmptyString, wxPoint(132, textY), wxSize(300, 32), wxTE_READONLY);
    SetLabelledBy(text, caption);
    if (browseId != wxID_NONE)
        DescribeBrowseButton(new wxButton(tab, browseId, _("Browse"), wxPoint(440, textY), wxDefaultSize, 0),
                             text);
    return text;
}

void DescribeBrowseButton(wxWindow* browse, wxWindow* field)
{
    SetAccessibleDescription(browse, wxString::Format(_("Choose the folder for %s"), AccessibleName(field)));
}

wxDirDialog& FolderDialog(wxDirDialog*& slot, wxWindow* page, const wxString& message)
{
    if (slot == nullptr)
        slot = new wxDirDialog(page, message, wxEmptyString, wxDD_DEFAULT_STYLE, wxDefaultPosition,
                               wxDefaultSize, wxDirDialogNameStr);
    return *slot;
}

void UseFolder(const std::string& folder, const FolderField& field)
{
    // The engines read a fixed field; a cut path would name another folder, so refuse it whole.
    if (folder.size() >= field.fieldSize || !field.store(folder))
    {
        GetPlatform().ShowErrorBox(
            // TRANSLATORS: the first %s is a number of bytes, the second the folder.
            FillIn(_("The folder name is too long: at most %s bytes fit in the settings file.\n%s"),
                   {std::to_string(field.fieldSize - 1), folder}));
        return;
    }
    field.text->SetValue(BytesToDisplay(folder));
    std::string reason;
    const bool saved = field.save(reason);
    ReportSave(field.text, saved, *field.engine, reason);
}

void BrowseForFolder(wxDirDialog& dialog, const FolderField& field)
{
    wxString folder;
    if (GetPlatform().ChooseFolder(dialog, folder))
        UseFolder(FolderToBytes(folder), field);
}

wxButton* AddFindButton(wxWindow* tab, int id, wxWindow* browse, wxWindow* field)
{
    const wxRect browseRect = browse->GetRect();
    auto* find = new wxButton(tab, id, _("Find..."), wxPoint(browseRect.GetRight() + 9, browseRect.GetTop()),
                              wxDefaultSize, 0);
    SetAccessibleDescription(
        find, wxString::Format(_("Search this computer for the folder for %s"), AccessibleName(field)));
    find->Show(kDataSearchOnThisSystem);
    return find;
}

void FindDataFolder(wxWindow* page, EngineId engine, const FolderField& field)
{
    FindDataDialog dialog(page, engine);
    if (dialog.ShowModal() == wxID_OK)
        UseFolder(dialog.ChosenFolder(), field);
}

void ReportSave(wxWindow* from, bool saved, const Engine& engine, const std::string& reason)
{
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(from));
    if (frame == nullptr || frame->GetStatusBar() == nullptr)
        return;
    if (!saved)
    {
        // TRANSLATORS: a settings file ("Brannox/Brannox.set") and why it could not be written.
        shownSaveFailure = BytesToDisplay(FillIn(_("Could not save %s: %s"), {engine.settingsFile, reason}));
        frame->SetStatusText(shownSaveFailure, 0);
        return;
    }
    // A stale failure would mislead once the file is written; put back the engine's usual text.
    if (!shownSaveFailure.empty() && frame->GetStatusBar()->GetStatusText(0) == shownSaveFailure)
        frame->SetStatusText(wxGetTranslation(engine.statusText), 0);
}

InformationPage::InformationPage(wxWindow* parent, const wxPoint& position, const wxSize& size,
                                 const wxString& header)
    : PagePanel(parent, position, size)
{
    AddHeader(this, header, wxPoint(10, 1));
    AddLinksBlock(this, wxPoint(10, 32));
    AddPlayButton(this, wxPoint(500, 540));
}
