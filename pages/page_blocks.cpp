// The shared page blocks, with the positions and styles every page uses.
#include "pages/page_blocks.h"

#include "app/ids.h"
#include "launch/play.h"
#include "platform/path_text.h"
#include "platform/linux_accessibility.h"
#include "platform/platform.h"
#include "platform/stacking.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <vector>

namespace
{
FolderChooser folderChooser;

constexpr const char* kSaveFailurePrefix = "Could not save ";
} // namespace

wxStaticText* AddHeader(wxWindow* page, const wxString& text, const wxPoint& position)
{
    return new wxStaticText(page, wxID_ANY, text, position, wxSize(500, 32), 0);
}

wxButton* AddPlayButton(wxWindow* page, const wxPoint& position)
{
    auto* play = new wxButton(page, ID_PLAY, "Play", position, wxDefaultSize, 0);
    // Connect() takes only member functions; the one Play handler is a free function.
    page->Bind(wxEVT_BUTTON, &OnPlay, ID_PLAY);
    return play;
}

wxToolBar* AddTabBar(wxWindow* page, const wxString& engineName, const TabIds& ids)
{
    auto* bar = new KeyboardToolBar(page, wxID_ANY, wxPoint(0, 0), wxSize(500, 32),
                                    wxTB_HORIZONTAL | wxTB_NOICONS | wxTB_TEXT, engineName);
    const char* labels[] = {"Game", "Graphics", "Sound", "Input"};
    for (std::size_t i = 0; i < ids.size(); ++i)
        bar->AddTool(ids[i], labels[i], wxNullBitmap, wxNullBitmap, wxITEM_NORMAL, labels[i], wxEmptyString,
                     nullptr);
    bar->Realize();
    return bar;
}

void KeepTabsBelowPageControls(const TabPanels& panels)
{
    for (wxWindow* panel : panels)
        KeepBelowSiblings(panel);
}

namespace
{
KeyboardToolBar* TabBarOf(wxWindow* page)
{
    for (wxWindow* child : page->GetChildren())
        if (auto* bar = dynamic_cast<KeyboardToolBar*>(child))
            return bar;
    return nullptr;
}

// A page's tab panels are its panel children, in the order of its tab tools.
std::vector<wxWindow*> TabPanelsOf(wxWindow* page)
{
    std::vector<wxWindow*> panels;
    for (wxWindow* child : page->GetChildren())
        if (dynamic_cast<wxPanel*>(child) != nullptr)
            panels.push_back(child);
    return panels;
}
} // namespace

void ShowTab(const TabPanels& panels, std::size_t shown)
{
    wxWindow* top = wxGetTopLevelParent(panels[shown]);
    const bool byKeyboard = top != nullptr && top->IsShown() && IsKeyboardAction(top);
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i]->Show(i == shown);
    if (byKeyboard)
        FocusFirstControl(panels[shown]->GetParent());
}

bool ShowNeighbourTab(wxWindow* page, int step)
{
    wxToolBar* bar = TabBarOf(page);
    const std::vector<wxWindow*> panels = TabPanelsOf(page);
    if (bar == nullptr || panels.empty() || panels.size() != bar->GetToolsCount())
        return false;
    const int count = static_cast<int>(panels.size());
    int shown = 0;
    while (shown < count && !panels[static_cast<std::size_t>(shown)]->IsShown())
        ++shown;
    const int next = ((shown % count) + step % count + count) % count;
    // The click's own event, so the switch runs the tab tool's handler.
    wxCommandEvent click(wxEVT_TOOL, bar->GetToolByPos(next)->GetId());
    click.SetEventObject(bar);
    bar->ProcessWindowEvent(click);
    return true;
}

bool FocusFirstControl(wxWindow* shown)
{
    // A page's shown tab first: it is what the switch brought up.
    for (wxWindow* child : shown->GetChildren())
        if (dynamic_cast<wxPanel*>(child) != nullptr && child->IsShown() && FocusFirstControl(child))
            return true;
    // A tab without controls: its tool, from where the arrows go on along the tabs.
    if (KeyboardToolBar* bar = TabBarOf(shown))
    {
        const std::vector<wxWindow*> panels = TabPanelsOf(shown);
        for (std::size_t i = 0; i < panels.size() && i < bar->GetToolsCount(); ++i)
            if (panels[i]->IsShown())
                return bar->FocusTool(bar->GetToolByPos(static_cast<int>(i))->GetId());
    }
    for (wxWindow* child : shown->GetChildren())
        if (dynamic_cast<wxPanel*>(child) == nullptr && child->CanAcceptFocusFromKeyboard())
        {
            child->SetFocus();
            return true;
        }
    return false;
}

std::string SiteLink(const char* path)
{
    return std::string(OSTREL_SITE_URL) + path;
}

void AddLinksBlock(wxWindow* parent, const wxPoint& introPosition)
{
    new wxStaticText(parent, wxID_ANY,
                     "For more information and to download the latest version\nuse the links below.",
                     introPosition, wxSize(500, 32), 0);
    struct Link
    {
        const char* label;
        const char* path;
    };
    const Link links[] = {{"Ostrel Engine Website", "/"},
                          {"Download the latest version", "/?page_id=50"},
                          {"Visit the Ostrel Engine forums", "/forums/"},
                          {"Visit the Ostrel Engine blog", "/?page_id=24"}};
    int y = introPosition.y + 30;
    for (const Link& link : links)
    {
        new wxHyperlinkCtrl(parent, wxID_ANY, link.label, SiteLink(link.path), wxPoint(10, y), wxDefaultSize,
                            wxHL_DEFAULT_STYLE);
        y += 20;
    }
}

wxTextCtrl* AddPathRow(wxWindow* tab, const wxString& label, int textY, int labelY, int browseId)
{
    auto* caption = new wxStaticText(tab, wxID_ANY, label, wxPoint(4, labelY), wxSize(128, 32), 0);
    auto* text =
        new wxTextCtrl(tab, wxID_ANY, wxEmptyString, wxPoint(132, textY), wxSize(300, 32), wxTE_READONLY);
    SetLabelledBy(text, caption);
    if (browseId != wxID_NONE)
        DescribeBrowseButton(new wxButton(tab, browseId, "Browse", wxPoint(440, textY), wxDefaultSize, 0),
                             text);
    return text;
}

void DescribeBrowseButton(wxWindow* browse, wxWindow* field)
{
    SetAccessibleDescription(browse, "Choose the folder for " + AccessibleName(field));
}

wxDirDialog& FolderDialog(wxDirDialog*& slot, wxWindow* page, const wxString& message)
{
    if (slot == nullptr)
        slot = new wxDirDialog(page, message, wxEmptyString, wxDD_DEFAULT_STYLE, wxDefaultPosition,
                               wxDefaultSize, wxDirDialogNameStr);
    return *slot;
}

bool ChooseFolder(wxDirDialog& dialog, wxString& folder)
{
    if (folderChooser)
        return folderChooser(dialog, folder);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    folder = dialog.GetPath();
    return true;
}

void SetFolderChooserForTesting(FolderChooser chooser)
{
    folderChooser = std::move(chooser);
}

void BrowseForFolder(wxDirDialog& dialog, wxTextCtrl& pathText, std::size_t fieldSize,
                     const std::function<bool(const std::string&)>& store,
                     const std::function<bool(std::string&)>& save, const char* settingsName)
{
    wxString folder;
    if (!ChooseFolder(dialog, folder))
        return;
    // The engines read a fixed field; a cut path would name another folder, so refuse it whole.
    const std::string bytes = FolderToBytes(folder);
    if (bytes.size() >= fieldSize || !store(bytes))
    {
        GetPlatform().ShowErrorBox("The folder name is too long: at most " + std::to_string(fieldSize - 1) +
                                   " bytes fit in the settings file.\n" + bytes);
        return;
    }
    pathText.SetValue(BytesToDisplay(bytes));
    std::string reason;
    const bool saved = save(reason);
    ReportSave(&pathText, saved, settingsName, reason);
}

void ReportSave(wxWindow* from, bool saved, const char* settingsName, const std::string& reason)
{
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(from));
    if (frame == nullptr || frame->GetStatusBar() == nullptr)
        return;
    if (!saved)
    {
        frame->SetStatusText(BytesToDisplay(kSaveFailurePrefix + std::string(settingsName) + ": " + reason),
                             0);
        return;
    }
    // A stale failure would mislead once the file is written; put back the engine's usual text.
    if (frame->GetStatusBar()->GetStatusText(0).StartsWith(kSaveFailurePrefix))
    {
        const std::string name = settingsName;
        frame->SetStatusText(wxGetTranslation("Setup " + name.substr(0, name.find('/'))), 0);
    }
}

void BuildInformationPage(wxWindow* page, const wxString& header)
{
    AddHeader(page, header, wxPoint(10, 1));
    AddLinksBlock(page, wxPoint(10, 32));
    AddPlayButton(page, wxPoint(500, 540));
}
