// The main window's construction order, its menu commands and engine selection.
#include "app/my_frame.h"

#include "engines/engine_table.h"
#include "engines/ids.h"
#include "launch/launch_details.h"
#include "launch/play.h"
#include "pages/brannox.h"
#include "pages/corvane.h"
#include "pages/font_layout.h"
#include "pages/halvex.h"
#include "pages/page_base.h"
#include "pages/ruskel.h"
#include "pages/tabbed_page.h"
#include "platform/files.h"
#include "platform/font_scale.h"
#include "platform/language.h"
#include "platform/accessibility.h"
#include "platform/process.h"
#include "system/features.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "settings/brannox_settings.h"
#include "settings/corvane_settings.h"

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_MENU(ID_EXIT, MyFrame::OnQuit)
    EVT_MENU(ID_ABOUT, MyFrame::OnAbout)
    EVT_MENU(ID_COPY_LAUNCH_DETAILS, MyFrame::OnCopyLaunchDetails)
wxEND_EVENT_TABLE()

namespace
{
// Far above any toolbar icon; a bigger file is no icon of ours.
constexpr std::size_t kMaxIconFileSize = 1 << 20;

// A PNG read only from a regular file and without blocking (a FIFO, device, folder or dangling
// link in Images/ must not stop the start); an invalid bitmap when it cannot be read. The failure
// is logged as the toolkit logs a missing file, unless the file is `optional` and simply missing.
wxBitmap ReadPngFile(const std::string& path, bool optional = false)
{
    std::vector<std::uint8_t> bytes;
    std::string reason;
    const FileRead result = ReadRegularFile(path, kMaxIconFileSize + 1, bytes, reason);
    if (result == FileRead::Read && bytes.size() > kMaxIconFileSize)
        reason = Utf8(_("file too large"));
    if (result != FileRead::Read || !reason.empty())
    {
        if (!(optional && result == FileRead::Missing))
            wxLogError(_("Can't load image from file '%s': %s."), FileNameToWx(path),
                       result == FileRead::Missing ? wxString(_("file does not exist")) : wxString(reason));
        return wxBitmap();
    }
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const wxImage image(stream, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

// Deliberate: the generic status bar repaints itself at once for every new text (an Update meant
// for a text shown before a long task), a whole synchronous frame inside an engine switch. No status
// text here precedes a long task, so the text is drawn with the next frame, the switch's own.
// A native status bar (Windows) keeps its own update: that is what hands the control its text.
class StatusBar : public wxStatusBar
{
public:
    using wxStatusBar::wxStatusBar;

protected:
    void DoUpdateStatusText(int number) override
    {
        if (!kStatusBarDrawnByToolkit)
        {
            wxStatusBar::DoUpdateStatusText(number);
            return;
        }
        wxRect field;
        if (GetFieldRect(number, field))
            Refresh(true, &field);
        // The toolkit draws the text itself, so GTK has none: a screen reader reads it from here.
        SetStatusBarAccessibleText(this, GetStatusText(0));
    }
};

// A tool image at every scale the display asks for: the image as drawn at 1 and 2, and between or
// beyond them the nearest larger one scaled (down, where there is one: sharper than scaled up). The
// toolkit's own bundle would keep the 32-pixel image at 1.5 (it prefers the smaller of two images
// equally far from the scale), so at 144 DPI the tools alone would not grow with the rest.
class ToolImage : public wxBitmapBundleImpl
{
public:
    // `doublePath`, when not empty, is the _2x file, read at the first request for a size above the
    // drawn images': a display at scale 1 never decodes it.
    ToolImage(std::vector<wxBitmap> drawn, std::string doublePath)
        : images(std::move(drawn)), pendingDouble(std::move(doublePath))
    {
    }

    wxSize GetDefaultSize() const override { return images.front().GetSize(); }

    wxSize GetPreferredBitmapSizeAtScale(double scale) const override
    {
        const wxSize size = GetDefaultSize();
        return wxSize(static_cast<int>(std::lround(size.x * scale)),
                      static_cast<int>(std::lround(size.y * scale)));
    }

    wxBitmap GetBitmap(const wxSize& size) override
    {
        if (!pendingDouble.empty() && size.y > images.back().GetHeight())
        {
            const wxBitmap doubled = ReadPngFile(pendingDouble, true);
            pendingDouble.clear();
            if (doubled.IsOk())
            {
                images.push_back(doubled);
                SortBySize(images);
            }
        }
        for (const wxBitmap& image : images)
            if (image.GetSize() == size)
                return image;
        for (const wxBitmap& made : scaled)
            if (made.GetSize() == size)
                return made;
        const auto larger =
            std::find_if(images.begin(), images.end(),
                         [&size](const wxBitmap& image) { return image.GetHeight() > size.y; });
        wxBitmap made = larger != images.end() ? *larger : images.back();
        if (larger != images.end())
            made = wxBitmap(made.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
        else
            wxBitmap::Rescale(made, size); // the toolkit's own upscaling, edges kept sharp
        scaled.push_back(made);
        return made;
    }

    static void SortBySize(std::vector<wxBitmap>& bitmaps)
    {
        std::sort(bitmaps.begin(), bitmaps.end(),
                  [](const wxBitmap& a, const wxBitmap& b) { return a.GetHeight() < b.GetHeight(); });
    }

private:
    std::vector<wxBitmap> images; // as drawn, smallest first
    std::string pendingDouble;
    std::vector<wxBitmap> scaled;
};

// A tool still needs some image when its file cannot be read, so it gets a blank one.
// "<name>_2x.png" beside "<name>.png" serves displays scaled x2; without it the 32-pixel image is
// scaled. With the 32-pixel image read, the _2x one waits until a size above it is asked for.
wxBitmapBundle LoadToolImage(const std::string& launcherDir, const char* name)
{
    const std::string path = JoinPath(JoinPath(launcherDir, "Images"), name);
    const std::string doublePath = path.substr(0, path.size() - 4) + "_2x.png";
    const wxBitmap normal = ReadPngFile(path);
    if (normal.IsOk())
        return wxBitmapBundle::FromImpl(new ToolImage({normal}, doublePath));
    std::vector<wxBitmap> bitmaps;
    if (const wxBitmap doubled = ReadPngFile(doublePath, true); doubled.IsOk())
        bitmaps.push_back(doubled);
    if (bitmaps.empty())
    {
        wxImage blank(32, 32);
        blank.InitAlpha();
        std::fill_n(blank.GetAlpha(), 32 * 32, static_cast<unsigned char>(0));
        bitmaps.push_back(wxBitmap(blank));
    }
    return wxBitmapBundle::FromImpl(new ToolImage(std::move(bitmaps), std::string()));
}

// The maker of an engine's page, hidden at the page's place.
template <class Page>
std::function<wxWindow*()> PageMaker(wxWindow* frame)
{
    return [frame] { return new Page(frame, PageOrigin(), PageSize()); };
}
} // namespace

MyFrame::MyFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE),
      // Runs on a checking thread; the call is queued on the frame and dropped with it.
      detailsChecks([this](unsigned request, const std::any& result)
                    { CallAfter([this, request, result] { OnDetailsAnswer(request, result); }); }),
      detailsTimer(this),
      playChecks([this](unsigned request, const std::any& result)
                 { CallAfter([this, request, result] { OnPlayAnswer(request, result); }); }),
      checkMarkTimer(this)
{
    Bind(wxEVT_TIMER, &MyFrame::OnDetailsTimeout, this, detailsTimer.GetId());
    Bind(wxEVT_TIMER, &MyFrame::OnLoadCheckMark, this, checkMarkTimer.GetId());
    auto* fileMenu = new wxMenu(0L); // style 0 (a plain 0 could also be a null title)
    fileMenu->Append(ID_ABOUT, _("&About..."));
    fileMenu->Append(ID_COPY_LAUNCH_DETAILS, _("&Copy Launch Details"));
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_EXIT, _("E&xit"));
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, _("&File"));
    SetMenuBar(menuBar);

    WatchWindowsForScreenReaders();
    CreateStatusBar(1, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE);
    // No menu item or tool has a help text. The toolkit's help would still put the empty help in
    // place of the status text while an item is highlighted or the pointer rests on a tool, and
    // restore it only on a later close or leave: the About item lies over the engine tools, so after
    // About's box the status was empty. Status texts are set only by the launcher.
    SetStatusBarPane(-1);
    SetStatusText(wxGetTranslation(EngineRow(ENGINE_BRANNOX).statusText), 0);

    std::string launcherDir;
    std::string reason;
    if (!GetPlatform().CurrentDirectory(launcherDir, reason))
    {
        GetPlatform().ShowErrorBox(FillIn(_("The launcher cannot read its current directory: %s"), {reason}));
        return;
    }

    wxImage::AddHandler(new wxPNGHandler);
    std::array<wxBitmapBundle, kEngineCount> images;
    std::array<wxBitmapBundle, kEngineCount> disabledImages;
    for (std::size_t i = 0; i < kEngines.size(); ++i)
        images[i] = LoadToolImage(launcherDir, kEngines[i].icon);
    for (std::size_t i = 0; i < kEngines.size(); ++i)
        disabledImages[i] = LoadToolImage(launcherDir, kEngines[i].disabledIcon);

    auto* toolBar = static_cast<KeyboardToolBar*>(CreateToolBar(wxTB_VERTICAL, wxID_ANY));
    for (std::size_t i = 0; i < kEngines.size(); ++i)
        toolBar->AddTool(kEngines[i].toolId, wxEmptyString, images[i], disabledImages[i], wxITEM_NORMAL,
                         kEngines[i].name, wxEmptyString, nullptr);
    toolBar->Realize();
    // Only engines the launcher can start have a tool to click; the others show it greyed.
    for (const Engine& engine : kEngines)
        if (!IsStartable(engine))
            toolBar->EnableTool(engine.toolId, false);
    // The tools show only an image; a screen reader says the engine's name.
    for (const Engine& engine : kEngines)
        SetToolAccessibleName(toolBar, engine.toolId, engine.name);
    SetToolBarAccessibleName(toolBar, _("Engines"));
    toolBar->SetCurrentTool(ID_TOOL_BRANNOX);

    launcherFolder = launcherDir;
    LoadBrannoxSettings(launcherDir);
    LoadCorvaneSettings(launcherDir);

    // The pixel layout was drawn for the standard font at 96 DPI; a larger desktop font (and on
    // Windows a higher DPI) scales it.
    fontScale = LayoutScale(this);
    pages = MadeWhenNeeded<wxWindow, kEngineCount>({PageMaker<Brannox>(this), PageMaker<Corvane>(this),
                                                    PageMaker<Halvex>(this), PageMaker<Ruskel>(this)},
                                                   // Each page is named by its heading (AddHeader).
                                                   [this](std::size_t, wxWindow* page)
                                                   { FitPageToFont(page, fontScale); });
    // Only the page seen at start-up is made before the window shows; the rest follow after its
    // first frame (OnFirstPaint).
    pages.Ensure(ENGINE_BRANNOX);
    const int display = wxDisplay::GetFromPoint(position);
    const wxRect workArea =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    SetSize(FitFrameToFont(wxRect(position, size), fontScale, workArea));
    if (kFrameFitsItsPage)
    {
        // The page's room, right of the tool bar and above the status bar, holds the page with the
        // margin it has above and left of it.
        const wxRect page = pages[ENGINE_BRANNOX]->GetRect();
        SetClientSize(page.GetRight() + 1 + page.x, page.GetBottom() + 1 + page.y);
        SetSize(FitFrameToFont(GetRect(), 1.0, workArea));
    }
    pages[ENGINE_BRANNOX]->Bind(wxEVT_PAINT, &MyFrame::OnFirstPaint, this);

    selectedEngine = ENGINE_BRANNOX;

    // Deliberate: Connect, not Bind, one id per call; and the toolkit's own exit id as well as the
    // menu's ID_EXIT, so both reach OnQuit (docs/design.md).
    Connect(wxID_EXIT, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnQuit));
    Connect(ID_TOOL_BRANNOX, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnSelectBrannox));
    Connect(ID_TOOL_CORVANE, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnSelectCorvane));
    Connect(ID_TOOL_HALVEX, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnSelectHalvex));
    Connect(ID_TOOL_RUSKEL, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnSelectRuskel));
    // Every page's Play button: its click comes up from the shown page.
    Connect(ID_PLAY, wxEVT_BUTTON, wxCommandEventHandler(MyFrame::OnPlay));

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
    Connect(ID_KEY_BRANNOX, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnEngineKey));
    Connect(ID_KEY_CORVANE, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnEngineKey));
    Connect(ID_KEY_HALVEX, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnEngineKey));
    Connect(ID_KEY_RUSKEL, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnEngineKey));
    Connect(ID_KEY_NEXT_TAB, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnTabKey));
    Connect(ID_KEY_PREVIOUS_TAB, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnTabKey));
    Connect(ID_KEY_FILE_MENU, wxEVT_MENU, wxCommandEventHandler(MyFrame::OnFileMenuKey));

    pages[ENGINE_BRANNOX]->Show(true);
    SetTitle(wxGetTranslation(EngineRow(ENGINE_BRANNOX).title));
    // The window opens with the focus on the shown engine's tool, which a screen reader reads
    // with its bar. Set once the window is first active: as it becomes active the toolkit puts
    // the focus on a first widget of its own.
    Bind(wxEVT_ACTIVATE, &MyFrame::OnFirstActivate, this);
}

void MyFrame::OnFirstActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive())
        return;
    Unbind(wxEVT_ACTIVATE, &MyFrame::OnFirstActivate, this);
    CallAfter([this] { static_cast<KeyboardToolBar*>(GetToolBar())->FocusTool(ID_TOOL_BRANNOX); });
}

wxToolBar* MyFrame::OnCreateToolBar(long style, wxWindowID id, const wxString& name)
{
    auto* bar = new KeyboardToolBar(this, id, wxDefaultPosition, wxDefaultSize, style, name);
    // The greyed engines are said as the arrows pass them, as Ctrl+3 and Ctrl+4 say them.
    bar->OnArrowPastDisabledTool(
        [this](int toolId)
        {
            for (const Engine& engine : kEngines)
                if (engine.toolId == toolId)
                    Announce(this, wxString::Format(_("%s is not available yet."), engine.name));
        });
    return bar;
}

wxStatusBar* MyFrame::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name)
{
    auto* bar = new StatusBar(this, id, style, name);
    bar->SetFieldsCount(number);
    return bar;
}

void MyFrame::OnQuit(wxCommandEvent&)
{
    Close(true);
}

void MyFrame::OnAbout(wxCommandEvent&)
{
    // Deliberate: the caption's doubled "Launcher" is the launcher's own text (docs/design.md).
    wxMessageBox(_("Launch an Ostrel Engine Game, Setup data directories, controls, graphics and more."),
                 // TRANSLATORS: "Launcher" is doubled in the English text only; say "About <name>".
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

void MyFrame::OnPlay(wxCommandEvent&)
{
    if (playPending)
        return; // one Play at a time: the first press's checks are still running
    const PlayRequest request = MakePlayRequest(selectedEngine);
    if (selectedEngine != ENGINE_BRANNOX && selectedEngine != ENGINE_CORVANE)
        return Play(selectedEngine); // starts nothing and touches no file
    playPending = selectedEngine;
    SetStatusText(_("Checking the installation..."), 0);
    // The checks may block on a slow or hung folder: the window keeps answering meanwhile.
    playRequest = playChecks.Request("play", [request] { return std::any(PreparePlay(request)); });
}

void MyFrame::OnPlayAnswer(unsigned request, const std::any& result)
{
    if (!playPending || request != playRequest)
        return;
    const EngineId engine = *playPending;
    playPending.reset();
    if (GetStatusBar()->GetStatusText(0) == _("Checking the installation..."))
        SetStatusText(wxGetTranslation(EngineRow(selectedEngine).statusText), 0);
    FinishPlay(engine, std::any_cast<const PlayPreparation&>(result));
}

void MyFrame::OnEngineKey(wxCommandEvent& event)
{
    const Engine& engine = EngineRow(static_cast<EngineId>(event.GetId() - ID_KEY_BRANNOX));
    // A disabled engine's key does nothing, as its tool takes no click; a screen reader says why.
    if (!GetToolBar()->GetToolEnabled(engine.toolId))
    {
        // TRANSLATORS: an engine's name (Halvex, Ruskel), whose tool is greyed.
        Announce(this, wxString::Format(_("%s is not available yet."), engine.name));
        return;
    }
    wxCommandEvent click(wxEVT_TOOL, engine.toolId);
    click.SetEventObject(GetToolBar());
    GetToolBar()->ProcessWindowEvent(click);
}

namespace
{
// After the first frame, the check mark's load; and its next try while pages are still being made.
constexpr int kCheckMarkDelayMs = 1000;
constexpr int kCheckMarkRetryMs = 100;
} // namespace

bool MyFrame::BuildNextUnseen()
{
    // Engine order; a page's tabs right after the page.
    return pages.BuildNext(
        [](wxWindow* page)
        {
            auto* tabbed = dynamic_cast<TabbedPage*>(page);
            return tabbed != nullptr && tabbed->BuildNextTab();
        });
}

void MyFrame::OnFirstPaint(wxPaintEvent& event)
{
    event.Skip();
    pages[ENGINE_BRANNOX]->Unbind(wxEVT_PAINT, &MyFrame::OnFirstPaint, this);
    // Deliberate: the window is drawn, so what is not yet seen is made now, one page or tab per turn
    // of the event loop while it has nothing else to do: the first switch to each finds it ready,
    // and a key or click waits at most for one piece. It costs the memory of pages never opened.
    Bind(wxEVT_IDLE, &MyFrame::OnBuildAhead, this);
    checkMarkTimer.StartOnce(kCheckMarkDelayMs);
}

void MyFrame::OnBuildAhead(wxIdleEvent& event)
{
    event.Skip();
    if (BuildNextUnseen())
    {
        event.RequestMore();
        return;
    }
    allBuilt = true;
    Unbind(wxEVT_IDLE, &MyFrame::OnBuildAhead, this);
}

void MyFrame::OnLoadCheckMark(wxTimerEvent&)
{
    // Deliberate: a second after the first frame, not with the pages. Pages measure their check
    // boxes unchecked (FitPageToFont), so the toolkit's check mark, and with it its SVG renderer
    // (about 7 MB and 15 ms), is loaded here, once every page is made, if one of them has a box
    // checked: the first switch to it then finds the mark ready, and the first second does without.
    if (!allBuilt)
    {
        checkMarkTimer.StartOnce(kCheckMarkRetryMs);
        return;
    }
    for (wxWindow* page : pages.Items())
        if (page != nullptr && LoadCheckMark(page))
            break;
    checkMarkReady = true;
}

void MyFrame::OnTabKey(wxCommandEvent& event)
{
    if (auto* tabbed = dynamic_cast<TabbedPage*>(pages[selectedEngine]))
        tabbed->ShowNeighbourTab(event.GetId() == ID_KEY_NEXT_TAB ? 1 : -1);
}

MyFrame::~MyFrame()
{
    // A look-up or Play's checks still running answer no one.
    detailsChecks.Stop();
    playChecks.Stop();
}

namespace
{
// How long the copy waits for the look-ups and data-folder checks before it reports them unanswered.
constexpr int kDetailsWaitMs = 3000;
constexpr std::ptrdiff_t kLaunchFacts = -1;
} // namespace

void MyFrame::OnCopyLaunchDetails(wxCommandEvent&)
{
    // Only the records in memory are read here; every look-up (the engine on PATH, the audio device,
    // the settings files, the data folders) may block on a slow folder, so none runs on this thread.
    LaunchDetails details = SnapshotLaunchDetails(OSTREL_VERSION, launcherFolder, selectedEngine);
    detailsRequests.clear();
    detailsRequests[detailsChecks.Request("launch details",
                                          [details]() mutable
                                          {
                                              details.executableFolder = LauncherExecutableFolder();
                                              LookUpLaunchFacts(details);
                                              return std::any(details);
                                          })] = kLaunchFacts;
    for (std::size_t i = 0; i < details.dataFolders.size(); ++i)
        if (details.dataFolders[i].checked)
            detailsRequests[RequestDataStatus(detailsChecks, details.dataFolders[i].engine,
                                              details.dataFolders[i].path)] = static_cast<std::ptrdiff_t>(i);
    detailsPending = std::move(details);
    detailsTimer.StartOnce(kDetailsWaitMs);
}

void MyFrame::OnDetailsAnswer(unsigned request, const std::any& result)
{
    const auto found = detailsRequests.find(request);
    if (found == detailsRequests.end() || !detailsPending)
        return; // an answer to a copy made or overtaken already
    if (found->second == kLaunchFacts)
    {
        const auto& facts = std::any_cast<const LaunchDetails&>(result);
        detailsPending->executableFolder = facts.executableFolder;
        detailsPending->engineLookup = facts.engineLookup;
        detailsPending->audio = facts.audio;
        detailsPending->settingsFiles = facts.settingsFiles;
        detailsPending->lookedUp = facts.lookedUp;
    }
    else
        detailsPending->dataFolders[static_cast<std::size_t>(found->second)].status =
            std::any_cast<const std::string&>(result);
    detailsRequests.erase(found);
    if (detailsRequests.empty())
        CopyLaunchDetails();
}

void MyFrame::OnDetailsTimeout(wxTimerEvent&)
{
    CopyLaunchDetails();
}

void MyFrame::CopyLaunchDetails()
{
    if (!detailsPending)
        return;
    LaunchDetails details = std::move(*detailsPending);
    detailsPending.reset();
    detailsRequests.clear();
    detailsTimer.Stop();
    for (LaunchDetails::DataFolder& folder : details.dataFolders)
        if (folder.checked && folder.status.empty())
            folder.status = Utf8(_("(not checked: the folder did not answer within 3 seconds)"));
    // Every path in it is UTF-8 text already (PathForText), whatever bytes the paths hold.
    const wxString text = wxString::FromUTF8(FormatLaunchDetails(details));
    bool copied = false;
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->UsePrimarySelection(false);
        copied = wxTheClipboard->SetData(new wxTextDataObject(text));
        // Kept after the launcher exits where a clipboard manager takes it over.
        wxTheClipboard->Flush();
        wxTheClipboard->Close();
    }
    const wxString outcome =
        copied ? _("Launch details copied to the clipboard") : _("Could not open the clipboard");
    SetStatusText(outcome, 0);
    Announce(this, outcome);
}

void MyFrame::OnFileMenuKey(wxCommandEvent&)
{
    OpenMenu(GetMenuBar(), 0);
}

void MyFrame::SelectEngine(EngineId engine)
{
    const bool byKeyboard = IsShown() && IsKeyboardAction(this);
    // Made while hidden, so the first frame that shows the page draws it whole.
    wxWindow* const shown = pages.Ensure(engine);
    for (wxWindow* page : pages.Items())
        if (page != nullptr)
            page->Show(page == shown);
    static_cast<KeyboardToolBar*>(GetToolBar())->SetCurrentTool(EngineRow(engine).toolId);
    if (byKeyboard)
        FocusFirstControl(shown);

    // Whole strings from the table, so that a catalogue can translate each one.
    SetTitle(wxGetTranslation(EngineRow(engine).title));
    SetStatusText(wxGetTranslation(EngineRow(engine).statusText), 0);
    selectedEngine = engine;
}
