// The main window's construction order, its menu commands and engine selection.
#include "app/my_frame.h"

#include "app/ids.h"
#include "launch/play.h"
#include "pages/brannox.h"
#include "pages/corvane.h"
#include "pages/halvex.h"
#include "pages/page_blocks.h"
#include "pages/ruskel.h"
#include "platform/files.h"
#include "platform/linux_accessibility.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "settings/brannox_settings.h"
#include "settings/corvane_settings.h"

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

#include <array>
#include <iterator>
#include <string>

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame) EVT_MENU(ID_EXIT, MyFrame::OnQuit) EVT_MENU(ID_ABOUT, MyFrame::OnAbout)
    wxEND_EVENT_TABLE()

        namespace
{
    struct EngineTool
    {
        int id;
        const char* name;
        const char* image;
        const char* disabledImage;
    };

    constexpr std::array<EngineTool, 4> kEngineTools = {{
        {ID_TOOL_BRANNOX, "Brannox", "daggerfallTiny.png", "daggerfallTiny_Disabled.png"},
        {ID_TOOL_CORVANE, "Corvane", "Dark_Forces_Tiny.png", "Dark_Forces_Tiny_Disabled.png"},
        {ID_TOOL_HALVEX, "Halvex", "bloodTiny.png", "bloodTiny_Disabled.png"},
        {ID_TOOL_RUSKEL, "Ruskel", "outlawsTiny.png", "outlawsTiny_Disabled.png"},
    }};

    // The toolkit logs a failed load itself; a tool still needs some image, so it gets a blank one.
    wxBitmap LoadToolImage(const std::string& launcherDir, const char* name)
    {
        wxBitmap bitmap(FileNameToWx(JoinPath(JoinPath(launcherDir, "Images"), name)), wxBITMAP_TYPE_PNG);
        if (!bitmap.IsOk())
        {
            wxImage blank(32, 32);
            blank.InitAlpha();
            std::fill_n(blank.GetAlpha(), 32 * 32, static_cast<unsigned char>(0));
            bitmap = wxBitmap(blank);
        }
        return bitmap;
    }
} // namespace

MyFrame::MyFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE)
{
    auto* fileMenu = new wxMenu(0);
    fileMenu->Append(ID_ABOUT, _("&About..."));
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_EXIT, _("E&xit"));
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, _("&File"));
    SetMenuBar(menuBar);

    CreateStatusBar(1, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE);
    SetStatusText(_("Setup Brannox"), 0);

    std::string launcherDir;
    std::string reason;
    if (!GetPlatform().CurrentDirectory(launcherDir, reason))
    {
        GetPlatform().ShowErrorBox("The launcher cannot read its current directory: " + reason);
        return;
    }

    wxImage::AddHandler(new wxPNGHandler);
    std::array<wxBitmap, 4> images;
    std::array<wxBitmap, 4> disabledImages;
    for (std::size_t i = 0; i < kEngineTools.size(); ++i)
        images[i] = LoadToolImage(launcherDir, kEngineTools[i].image);
    for (std::size_t i = 0; i < kEngineTools.size(); ++i)
        disabledImages[i] = LoadToolImage(launcherDir, kEngineTools[i].disabledImage);

    wxToolBar* toolBar = CreateToolBar(wxTB_VERTICAL, wxID_ANY);
    for (std::size_t i = 0; i < kEngineTools.size(); ++i)
        toolBar->AddTool(kEngineTools[i].id, wxEmptyString, images[i], disabledImages[i], wxITEM_NORMAL,
                         kEngineTools[i].name, wxEmptyString, nullptr);
    toolBar->Realize();
    toolBar->EnableTool(ID_TOOL_HALVEX, false);
    toolBar->EnableTool(ID_TOOL_RUSKEL, false);
    // The tools show only an image; a screen reader says the engine's name.
    for (const EngineTool& tool : kEngineTools)
        SetToolAccessibleName(toolBar, tool.id, tool.name);

    LoadBrannoxSettings(launcherDir);
    LoadCorvaneSettings(launcherDir);

    const wxPoint pagePosition(1, 1);
    const wxSize pageSize(711, 569);
    brannoxPage = new Brannox(this, pagePosition, pageSize);
    corvanePage = new Corvane(this, pagePosition, pageSize);
    halvexPage = new Halvex(this, pagePosition, pageSize);
    ruskelPage = new Ruskel(this, pagePosition, pageSize);
    brannoxPage->Show(false);
    corvanePage->Show(false);
    halvexPage->Show(false);
    ruskelPage->Show(false);

    selectedEngine = ENGINE_BRANNOX;

    Connect(wxID_EXIT, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnQuit));
    Connect(ID_TOOL_BRANNOX, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnSelectBrannox));
    Connect(ID_TOOL_CORVANE, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnSelectCorvane));
    Connect(ID_TOOL_HALVEX, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnSelectHalvex));
    Connect(ID_TOOL_RUSKEL, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnSelectRuskel));

    // Shortcuts go through the frame, so they work wherever the focus is, and lead to the handlers
    // the clicks use.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, '1', ID_KEY_BRANNOX},
        {wxACCEL_CTRL, '2', ID_KEY_CORVANE},
        {wxACCEL_CTRL, '3', ID_KEY_HALVEX},
        {wxACCEL_CTRL, '4', ID_KEY_RUSKEL},
        {wxACCEL_CTRL, WXK_PAGEDOWN, ID_KEY_NEXT_TAB},
        {wxACCEL_CTRL, WXK_PAGEUP, ID_KEY_PREVIOUS_TAB},
        {wxACCEL_CTRL, WXK_TAB, ID_KEY_NEXT_TAB},
        {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_TAB, ID_KEY_PREVIOUS_TAB},
        {wxACCEL_NORMAL, WXK_F10, ID_KEY_FILE_MENU},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
    Connect(ID_KEY_BRANNOX, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnEngineKey));
    Connect(ID_KEY_CORVANE, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnEngineKey));
    Connect(ID_KEY_HALVEX, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnEngineKey));
    Connect(ID_KEY_RUSKEL, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnEngineKey));
    Connect(ID_KEY_NEXT_TAB, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnTabKey));
    Connect(ID_KEY_PREVIOUS_TAB, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnTabKey));
    Connect(ID_KEY_FILE_MENU, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(MyFrame::OnFileMenuKey));

    brannoxPage->Show(true);
    SetTitle(_("Ostrel Engine Launcher - Brannox"));
}

wxToolBar* MyFrame::OnCreateToolBar(long style, wxWindowID id, const wxString& name)
{
    return new KeyboardToolBar(this, id, wxDefaultPosition, wxDefaultSize, style, name);
}

void MyFrame::OnQuit(wxCommandEvent&)
{
    Close(true);
}

void MyFrame::OnAbout(wxCommandEvent&)
{
    wxMessageBox(_("Launch an Ostrel Engine Game, Setup data directories, controls, graphics and more."),
                 _("About Ostrel Engine Launcher Launcher"), wxOK | wxICON_INFORMATION, this);
}

void MyFrame::OnSelectBrannox(wxCommandEvent&)
{
    SelectEngine(ENGINE_BRANNOX);
}
void MyFrame::OnSelectCorvane(wxCommandEvent&)
{
    SelectEngine(ENGINE_CORVANE);
}
void MyFrame::OnSelectHalvex(wxCommandEvent&)
{
    SelectEngine(ENGINE_HALVEX);
}
void MyFrame::OnSelectRuskel(wxCommandEvent&)
{
    SelectEngine(ENGINE_RUSKEL);
}

void MyFrame::OnEngineKey(wxCommandEvent& event)
{
    const int engine = event.GetId() - ID_KEY_BRANNOX;
    const EngineTool& tool = kEngineTools.at(static_cast<std::size_t>(engine));
    // A disabled engine's key does nothing, as its tool takes no click.
    if (!GetToolBar()->GetToolEnabled(tool.id))
        return;
    wxCommandEvent click(wxEVT_TOOL, tool.id);
    click.SetEventObject(GetToolBar());
    GetToolBar()->ProcessWindowEvent(click);
}

void MyFrame::OnTabKey(wxCommandEvent& event)
{
    wxWindow* const pages[] = {brannoxPage, corvanePage, halvexPage, ruskelPage};
    for (wxWindow* page : pages)
        if (page->IsShown())
            ShowNeighbourTab(page, event.GetId() == ID_KEY_NEXT_TAB ? 1 : -1);
}

void MyFrame::OnFileMenuKey(wxCommandEvent&)
{
    OpenMenu(GetMenuBar(), 0);
}

void MyFrame::SelectEngine(int engine)
{
    const bool byKeyboard = IsShown() && IsKeyboardAction(this);
    wxWindow* const pages[] = {brannoxPage, corvanePage, halvexPage, ruskelPage};
    for (int i = 0; i < 4; ++i)
        pages[i]->Show(i == engine);
    if (byKeyboard)
        FocusFirstControl(pages[engine]);

    // Whole strings, so that a catalogue could translate each one.
    const wxString titles[] = {_("Ostrel Engine Launcher - Brannox"), _("Ostrel Engine Launcher - Corvane"),
                               _("Ostrel Engine Launcher - Halvex"), _("Ostrel Engine Launcher - Ruskel")};
    const wxString statusTexts[] = {_("Setup Brannox"), _("Setup Corvane"), _("Setup Halvex"),
                                    _("Setup Ruskel")};
    SetTitle(titles[engine]);
    SetStatusText(statusTexts[engine], 0);
    selectedEngine = engine;
}
