// The main window as a user meets it: start-up state, engine and tab switching, real clicks, menus.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "fakes/fake_platform.h"
#include "launch/play.h"
#include "pages/brannox.h"
#include "pages/corvane.h"
#include "pages/halvex.h"
#include "pages/tabbed_page.h"
#include "pages/ruskel.h"
#include "settings/brannox_settings.h"
#include "settings/corvane_settings.h"

#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sys/stat.h>

using namespace test_support;
namespace fs = std::filesystem;

namespace
{
// Searches the parent's descendants for the id, so a control inside a tab panel is found from its
// page; the result is null when no window has that id.
wxWindow* FindChild(wxWindow* parent, int id)
{
    return parent->FindWindow(id);
}

// Collects only direct children of the given type, in the parent's child-list order, so `at(0)`
// elsewhere means the first such child created under that parent.
template <typename T>
std::vector<T*> ChildrenOf(wxWindow* parent)
{
    std::vector<T*> found;
    for (wxWindow* child : parent->GetChildren())
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    return found;
}

// `at(0)` throws when the page has no tool bar child, so a page without a tab bar fails the test
// instead of dereferencing null.
wxToolBar* TabBarOf(wxWindow* page)
{
    return ChildrenOf<wxToolBar>(page).at(0);
}

// Delivers the tool event through the page's tab bar, with the bar as its source, as a chosen tool
// would; no mouse is involved, so it works on hidden pages too.
void SendTool(wxWindow* page, int id)
{
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(TabBarOf(page));
    TabBarOf(page)->ProcessWindowEvent(event);
}

// Reads each panel's own shown flag, not whether it is on screen, so it also works for a page that
// is hidden; every entry must be non-null.
std::vector<bool> ShownTabs(const std::array<wxWindow*, 4>& tabs)
{
    return {tabs[0]->IsShown(), tabs[1]->IsShown(), tabs[2]->IsShown(), tabs[3]->IsShown()};
}

// A tabbed page's four panels, through its accessor (null where not made).
std::array<wxWindow*, 4> TabsOf(wxWindow* page)
{
    // Assumes the page is a TabbedPage; only the Brannox and Corvane pages are passed here.
    const auto* tabbed = static_cast<TabbedPage*>(page);
    return {tabbed->Tab(0), tabbed->Tab(1), tabbed->Tab(2), tabbed->Tab(3)};
}

// Adds nothing of its own: the window, the launcher folder and the build, pump and wait helpers
// all come from LauncherTest.
class Frame : public LauncherTest
{
};
} // namespace

TEST_F(Frame, StartsOnTheBrannoxPageAsLaidOut)
{
    BuildFrame();
    EXPECT_EQ(frame->GetTitle(), "Ostrel Engine Launcher - Brannox");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Setup Brannox");
    EXPECT_EQ(frame->GetPosition(), wxPoint(50, 50));
    EXPECT_EQ(frame->GetSize(), wxSize(800, 650));
    // Engine index 0 is Brannox, matching the title and status checks just above.
    EXPECT_EQ(frame->SelectedEngine(), 0);
    // tests/e2e/lib.bash clicks relative to this page origin.
    EXPECT_EQ(frame->Page(ENGINE_BRANNOX)->GetScreenPosition() - frame->GetScreenPosition(), wxPoint(53, 26));

    wxToolBar* tools = frame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->HasFlag(wxTB_VERTICAL));
    // Four engine tools, though only the first two are enabled, which the loop below checks with
    // `i < 2`.
    EXPECT_EQ(tools->GetToolsCount(), 4u);
    const int ids[] = {ID_TOOL_BRANNOX, ID_TOOL_CORVANE, ID_TOOL_HALVEX, ID_TOOL_RUSKEL};
    const char* names[] = {"Brannox", "Corvane", "Halvex", "Ruskel"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(tools->GetToolPos(ids[i]), i);
        EXPECT_EQ(tools->GetToolShortHelp(ids[i]), names[i]);
        EXPECT_EQ(tools->FindById(ids[i])->GetLabel(), "");
        EXPECT_EQ(tools->GetToolEnabled(ids[i]), i < 2) << names[i];
        EXPECT_TRUE(tools->FindById(ids[i])->GetNormalBitmap().IsOk());
    }

    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_EQ(menus->GetMenuCount(), 1u);
    EXPECT_EQ(menus->GetMenuLabel(0), "&File");
    wxMenu* file = menus->GetMenu(0);
    ASSERT_EQ(file->GetMenuItemCount(), 4u);
    EXPECT_EQ(file->FindItemByPosition(0)->GetId(), ID_ABOUT);
    EXPECT_EQ(file->FindItemByPosition(0)->GetItemLabel(), "&About...");
    EXPECT_EQ(file->FindItemByPosition(1)->GetId(), ID_COPY_LAUNCH_DETAILS);
    EXPECT_EQ(file->FindItemByPosition(1)->GetItemLabelText(), "Copy Launch Details");
    EXPECT_TRUE(file->FindItemByPosition(2)->IsSeparator());
    EXPECT_EQ(file->FindItemByPosition(3)->GetId(), ID_EXIT);
    EXPECT_EQ(file->FindItemByPosition(3)->GetItemLabel(), "E&xit");

    // After BuildFrame all four pages exist; the later test built with MakeFrameUnshown sees null
    // for the Halvex and Ruskel pages.
    wxWindow* const pages[] = {frame->Page(ENGINE_BRANNOX), frame->Page(ENGINE_CORVANE),
                               frame->Page(ENGINE_HALVEX), frame->Page(ENGINE_RUSKEL)};
    for (int i = 0; i < 4; ++i)
    {
        // Only the Brannox page is shown at start, yet every page shares the same origin inside
        // the frame.
        EXPECT_EQ(pages[i]->IsShown(), i == 0);
        EXPECT_EQ(pages[i]->GetPosition(), wxPoint(1, 1));
        // An information page grows to hold its Play button, which GTK draws 34 pixels high.
        EXPECT_EQ(pages[i]->GetSize(), wxSize(711, i < 2 ? 569 : 574));
    }
    EXPECT_EQ(ShownTabs(TabsOf(frame->Page(ENGINE_BRANNOX))), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(ShownTabs(TabsOf(frame->Page(ENGINE_CORVANE))), (std::vector<bool>{true, false, false, false}));

    // Page blocks: header, Play and tab bar where the page pattern puts them.
    for (wxWindow* page : {static_cast<wxWindow*>(frame->Page(ENGINE_BRANNOX)),
                           static_cast<wxWindow*>(frame->Page(ENGINE_CORVANE))})
    {
        // The header sits below the 32-pixel tab bar (the compact style, platform/compact_style.h).
        EXPECT_EQ(ChildrenOf<wxStaticText>(page).at(0)->GetPosition(), wxPoint(10, 32));
        EXPECT_EQ(FindChild(page, ID_PLAY)->GetPosition(), wxPoint(500, 520));
        EXPECT_EQ(TabBarOf(page)->GetPosition(), wxPoint(0, 0));
        EXPECT_EQ(TabBarOf(page)->GetName(), page == frame->Page(ENGINE_BRANNOX) ? "Brannox" : "Corvane");
    }
    // Halvex and Ruskel are information pages: no tab bar, so their header starts at y 1 and Play
    // sits 20 pixels lower than on the tabbed pages.
    for (wxWindow* page : {static_cast<wxWindow*>(frame->Page(ENGINE_HALVEX)),
                           static_cast<wxWindow*>(frame->Page(ENGINE_RUSKEL))})
    {
        EXPECT_EQ(page->GetChildren().size(), 7u);
        EXPECT_EQ(ChildrenOf<wxStaticText>(page).at(0)->GetPosition(), wxPoint(10, 1));
        EXPECT_EQ(FindChild(page, ID_PLAY)->GetPosition(), wxPoint(500, 540));
        const auto links = ChildrenOf<wxHyperlinkCtrl>(page);
        ASSERT_EQ(links.size(), 4u);
        // The first link below the two-line intro (4 pixels lower than given); the last where given.
        EXPECT_EQ(links[0]->GetPosition(), wxPoint(10, 66));
        EXPECT_EQ(links[3]->GetPosition(), wxPoint(10, 122));
        // The link's site comes from the build-time OSTREL_TEST_SITE_URL define, so the test
        // follows whatever site the build names.
        EXPECT_EQ(links[1]->GetURL(), std::string(OSTREL_TEST_SITE_URL) + "/?page_id=50");
    }
}

// With no Images folder the window still gets its four tools and shows the Brannox page; start-up
// itself creates neither settings file.
TEST_F(Frame, StartsWithoutImagesOrSettingsFiles)
{
    std::filesystem::remove_all(dir + "/Images");
    wxLogNull quiet; // the toolkit's own report of the eight failed loads
    BuildFrame();
    EXPECT_EQ(frame->GetToolBar()->GetToolsCount(), 4u);
    EXPECT_TRUE(frame->Page(ENGINE_BRANNOX)->IsShownOnScreen());
    EXPECT_FALSE(FileExists(BrannoxSet()));
    EXPECT_FALSE(FileExists(CorvaneSet()));
}

// Each odd entry replaces both the 32-pixel and the _2x file of one tool's enabled icon, while its
// disabled icon stays a real PNG.
TEST_F(Frame, OddThingsInImagesGetBlankIconsAndTheOtherIconsAreDrawn)
{
    // Each engine's enabled icon, in both sizes, is replaced by something that is no regular file;
    // opening a FIFO or reading /dev/zero the usual way would never end.
    const fs::path images = fs::path(dir) / "Images";
    const struct
    {
        int tool;
        const char* file;
        std::function<void(const fs::path&)> make;
    } odd[] = {
        {ID_TOOL_BRANNOX, "daggerfallTiny.png",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {ID_TOOL_CORVANE, "Dark_Forces_Tiny.png", [](const fs::path& p) { fs::create_directory(p); }},
        {ID_TOOL_HALVEX, "bloodTiny.png", [](const fs::path& p) { fs::create_symlink("nowhere.png", p); }},
        {ID_TOOL_RUSKEL, "outlawsTiny.png", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    const char* disabled[] = {"daggerfallTiny_Disabled.png", "Dark_Forces_Tiny_Disabled.png",
                              "bloodTiny_Disabled.png", "outlawsTiny_Disabled.png"};
    for (const auto& o : odd)
    {
        // Swaps the last four characters, ".png", for "_2x.png": "daggerfallTiny.png" (18
        // characters) becomes "daggerfallTiny_2x.png".
        const std::string twice = std::string(o.file).replace(std::strlen(o.file) - 4, 4, "_2x.png");
        for (const fs::path& path : {images / o.file, images / twice})
        {
            // Removed first because mkfifo, create_directory and create_symlink all fail when the
            // path already exists.
            fs::remove(path);
            o.make(path);
        }
    }
    wxLogNull quiet; // the report of the four icons that could not be read
    BuildFrame();
    wxToolBar* bar = frame->GetToolBar();
    for (std::size_t i = 0; i < std::size(odd); ++i)
    {
        SCOPED_TRACE(odd[i].file);
        // An unreadable icon must come back as a 32 by 32 image whose alpha is zero everywhere,
        // that is fully transparent.
        const wxImage blank = bar->FindById(odd[i].tool)->GetNormalBitmap().ConvertToImage();
        ASSERT_TRUE(blank.IsOk());
        ASSERT_TRUE(blank.HasAlpha());
        EXPECT_EQ(blank.GetSize(), wxSize(32, 32));
        EXPECT_TRUE(std::all_of(blank.GetAlpha(), blank.GetAlpha() + 32 * 32,
                                [](unsigned char a) { return a == 0; }));

        // The disabled icon of the same tool is still loaded from its file; only the RGB bytes are
        // compared, 3 × 32 × 32 = 3072 of them.
        wxImage drawn = bar->FindById(odd[i].tool)->GetDisabledBitmap().ConvertToImage();
        wxImage file((images / disabled[i]).string(), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(drawn.IsOk());
        ASSERT_TRUE(file.IsOk());
        ASSERT_EQ(drawn.GetSize(), file.GetSize());
        EXPECT_TRUE(std::equal(file.GetData(), file.GetData() + 3 * 32 * 32, drawn.GetData()));
    }
    EXPECT_TRUE(frame->Page(ENGINE_BRANNOX)->IsShownOnScreen());
}

// Each tool's image is a bundle of the 32-pixel file and, when there is one, its 64-pixel _2x file;
// with neither readable it is a blank 32-pixel image.
TEST_F(Frame, ToolImagesComeInTwoSizesOrBlank)
{
    // keepNormal and keepDouble choose which of the Brannox icon's two files stay readable;
    // largestSize is what the bundle should then hold.
    struct Case
    {
        const char* name;
        bool keepNormal;
        bool keepDouble;
        int largestSize; // the bundle's own largest image
    };
    const Case cases[] = {
        {"both", true, true, 64}, {"no _2x", true, false, 32}, {"neither readable", false, false, 32}};
    const std::string images = dir + "/Images/";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the source tree's Images, since the previous case
        // damaged or removed files.
        std::filesystem::remove_all(images);
        std::filesystem::copy(std::string(OSTREL_TEST_SOURCE_DIR) + "/Images", images);
        // Seven bytes that are not a PNG make the 32-pixel file unreadable while keeping it
        // present.
        if (!c.keepNormal)
            WriteBytes(images + "daggerfallTiny.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
        if (!c.keepDouble)
            std::filesystem::remove(images + "daggerfallTiny_2x.png");
        wxLogNull quiet;
        BuildFrame();
        const wxBitmapBundle bundle = frame->GetToolBar()->FindById(ID_TOOL_BRANNOX)->GetNormalBitmapBundle();
        // A scale of 1 draws 32 pixels; a 64-pixel request yields the _2x file's pixels when it exists.
        EXPECT_EQ(bundle.GetPreferredBitmapSizeAtScale(1.0), wxSize(32, 32));
        const wxBitmap large = bundle.GetBitmap(wxSize(64, 64));
        ASSERT_TRUE(large.IsOk());
        if (c.largestSize == 64)
        {
            const wxImage expected(images + "daggerfallTiny_2x.png");
            const wxImage got = large.ConvertToImage();
            // Compares all RGB bytes of the 64-pixel image: 64 × 64 × 3 = 12288.
            EXPECT_EQ(0, std::memcmp(expected.GetData(), got.GetData(), 64 * 64 * 3));
        }
        if (!c.keepNormal)
        {
            const wxImage blank = bundle.GetBitmap(wxSize(32, 32)).ConvertToImage();
            ASSERT_TRUE(blank.HasAlpha());
            // Every one of the 32 × 32 = 1024 alpha values must be zero for the blank image.
            EXPECT_EQ(std::count(blank.GetAlpha(), blank.GetAlpha() + 32 * 32, 0), 32 * 32);
        }
        // The next case builds a new window; Pump lets the pending destroy run, and clearing the
        // pointer keeps later code off the destroyed window.
        frame->Destroy();
        Pump(30);
        frame = nullptr;
    }
}

TEST_F(Frame, EngineToolsSwitchPageTitleAndStatus)
{
    BuildFrame();
    wxWindow* const pages[] = {frame->Page(ENGINE_BRANNOX), frame->Page(ENGINE_CORVANE),
                               frame->Page(ENGINE_HALVEX), frame->Page(ENGINE_RUSKEL)};
    const int ids[] = {ID_TOOL_BRANNOX, ID_TOOL_CORVANE, ID_TOOL_HALVEX, ID_TOOL_RUSKEL};
    const char* names[] = {"Brannox", "Corvane", "Halvex", "Ruskel"};
    // Repeats Corvane to check that choosing the page already shown changes nothing, and visits
    // Halvex and Ruskel, whose tools are disabled, because a sent event does not go through the
    // tool's enabled state.
    for (int k : {1, 1, 0, 3, 2, 0})
    {
        wxCommandEvent tool(wxEVT_TOOL, ids[k]);
        tool.SetEventObject(frame->GetToolBar());
        // Sent through the frame's tool bar so it reaches the frame's handler as a chosen engine
        // tool would.
        frame->GetToolBar()->ProcessWindowEvent(tool);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pages[i]->IsShown(), i == k);
        EXPECT_EQ(frame->GetTitle(), wxString("Ostrel Engine Launcher - ") + names[k]);
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxString("Setup ") + names[k]);
        EXPECT_EQ(frame->SelectedEngine(), k);
    }
}

TEST_F(Frame, TabToolsShowExactlyOnePanelAndTheChoiceSurvivesAnEngineSwitch)
{
    BuildFrame();
    const int brannoxIds[] = {ID_BRANNOX_GAME_TAB, ID_BRANNOX_GRAPHICS_TAB, ID_BRANNOX_SOUND_TAB,
                              ID_BRANNOX_INPUT_TAB};
    // Order 3, 1, 1, 2, 0 covers every tab, a repeated choice, and a return to the first tab.
    for (int k : {3, 1, 1, 2, 0})
    {
        SendTool(frame->Page(ENGINE_BRANNOX), brannoxIds[k]);
        std::vector<bool> expected(4, false);
        expected[k] = true;
        EXPECT_EQ(ShownTabs(TabsOf(frame->Page(ENGINE_BRANNOX))), expected);
    }
    // The Sound tab is chosen while the Corvane page is hidden; leaving for Brannox and coming
    // back must keep it.
    SendTool(frame->Page(ENGINE_CORVANE), ID_CORVANE_SOUND_TAB);
    wxCommandEvent corvane(wxEVT_TOOL, ID_TOOL_CORVANE);
    frame->ProcessWindowEvent(corvane);
    wxCommandEvent brannox(wxEVT_TOOL, ID_TOOL_BRANNOX);
    frame->ProcessWindowEvent(brannox);
    frame->ProcessWindowEvent(corvane);
    EXPECT_EQ(ShownTabs(TabsOf(frame->Page(ENGINE_CORVANE))), (std::vector<bool>{false, false, true, false}));
}

// Tab panels cover the whole page; the page's own controls must still take real clicks on every tab.
TEST_F(Frame, RealClicksReachPlayAndTheTabToolsOnEveryTab)
{
    // The fake records error boxes instead of showing them, and every Play click here ends in
    // exactly one.
    FakePlatform fake;
    fake.recordErrorBoxes = true; // Play's first check fails: the box proves the click arrived
    ScopedPlatform guard(fake);
    BuildFrame();

    struct PageCase
    {
        wxWindow* page;
        std::array<int, 4> tabIds;
        std::array<wxWindow*, 4> tabs;
        int engineTool;
    };
    const PageCase cases[] = {
        {frame->Page(ENGINE_BRANNOX),
         {ID_BRANNOX_GAME_TAB, ID_BRANNOX_GRAPHICS_TAB, ID_BRANNOX_SOUND_TAB, ID_BRANNOX_INPUT_TAB},
         TabsOf(frame->Page(ENGINE_BRANNOX)),
         ID_TOOL_BRANNOX},
        {frame->Page(ENGINE_CORVANE),
         {ID_CORVANE_GAME_TAB, ID_CORVANE_GRAPHICS_TAB, ID_CORVANE_SOUND_TAB, ID_CORVANE_INPUT_TAB},
         TabsOf(frame->Page(ENGINE_CORVANE)),
         ID_TOOL_CORVANE},
    };
    for (const PageCase& c : cases)
    {
        // A real mouse click on the engine tool, followed by a pump so the page has settled before
        // tab clicks start.
        ClickAt(frame->GetToolBar(), ToolCentre(frame->GetToolBar(), c.engineTool));
        ASSERT_TRUE(WaitFor([&] { return c.page->IsShownOnScreen(); })) << "engine tool click";
        Pump(100);
        for (int shown = 0; shown < 4; ++shown)
        {
            for (int target = 0; target < 4; ++target)
            {
                // Wraps around so each target tab is reached from the one before it: target 0
                // comes from 3, target 1 from 0.
                const int from = (target + 3) % 4; // come from another tab, so each click changes something
                SendTool(c.page, c.tabIds[from]);
                Pump(30);
                ClickAt(TabBarOf(c.page), ToolCentre(TabBarOf(c.page), c.tabIds[target]));
                std::vector<bool> expected(4, false);
                expected[target] = true;
                EXPECT_TRUE(WaitFor([&] { return ShownTabs(c.tabs) == expected; }, 1500))
                    << "tab tool " << target << " after tab " << from;
            }
            // Leaves the tab under test shown, so Play is clicked while that tab's panel covers
            // the page.
            SendTool(c.page, c.tabIds[shown]);
            Pump(30);
            // Cleared so the wait below sees exactly the one box this click produces.
            fake.errorBoxes.clear();
            ClickOn(FindChild(c.page, ID_PLAY));
            EXPECT_TRUE(WaitFor([&] { return fake.errorBoxes.size() == 1; }, 1500))
                << "Play on tab " << shown;
        }
    }
}

namespace
{
// wxTEST_DIALOG calls OnInvoked in place of showing the box; its return value is what the modal
// would have returned.
class ExpectAboutBox : public wxExpectModalBase<wxMessageDialog>
{
protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "About Ostrel Engine Launcher Launcher");
        EXPECT_EQ(dialog->GetMessage(),
                  "Launch an Ostrel Engine Game, Setup data directories, controls, graphics and more.");
        // Tested as bits because the style holds more flags than the icon and button ones.
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxICON_INFORMATION);
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxOK);
        return wxID_OK;
    }
};
} // namespace

TEST_F(Frame, AboutBoxHasItsCaptionTextAndIcon)
{
    BuildFrame();
    wxCommandEvent about(wxEVT_MENU, ID_ABOUT);
    // Fails unless the About box is the modal shown while the menu event is handled.
    wxTEST_DIALOG(frame->ProcessWindowEvent(about), ExpectAboutBox());
    // Closing the About box leaves the title, status text and shown page as they were at start.
    EXPECT_EQ(frame->GetTitle(), "Ostrel Engine Launcher - Brannox");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Setup Brannox");
    EXPECT_TRUE(frame->Page(ENGINE_BRANNOX)->IsShown());
}

TEST_F(Frame, ExitCommandsCloseTheWindow)
{
    // Both the launcher's own Exit id and the stock wxID_EXIT must close the window.
    for (int id : {static_cast<int>(ID_EXIT), static_cast<int>(wxID_EXIT)})
    {
        BuildFrame();
        bool destroyed = false;
        frame->Bind(wxEVT_DESTROY,
                    [&](wxWindowDestroyEvent& e)
                    {
                        // Only the frame's own destruction sets the flag, not that of any other
                        // window whose destroy event reaches this handler.
                        if (e.GetEventObject() == frame)
                            destroyed = true;
                        // Skip lets any other handler of the event still run.
                        e.Skip();
                    });
        wxCommandEvent exit(wxEVT_MENU, id);
        frame->ProcessWindowEvent(exit);
        EXPECT_TRUE(WaitFor([&] { return destroyed; })) << id;
        // The window is gone; the next id builds a new one.
        frame = nullptr;
    }
}

// Play reads no control: from a page whose other tabs were never made it makes none of them, and a
// Play that stops at a check writes no settings file.
TEST_F(Frame, PlayFromAPageWithTabsNeverMadeMakesNothingAndWritesNothing)
{
    // Filled with marker bytes and timestamped below, so any rewrite shows either in the content
    // or in the modification time, even a rewrite with the same bytes.
    WriteBytes(BrannoxSet(), Bytes(kBrannoxFileSize, 0x11));
    WriteBytes(CorvaneSet(), Bytes(kCorvaneFileSize, 0x22));
    const auto brannoxTime = std::filesystem::last_write_time(BrannoxSet());
    const auto corvaneTime = std::filesystem::last_write_time(CorvaneSet());
    // Pages are made only when shown or selected, so the other tabs of each page start out never
    // made.
    MakeFrameUnshown();
    FakePlatform fake;
    fake.recordErrorBoxes = true;
    ScopedPlatform guard(fake);

    struct Case
    {
        const char* name;
        int tool;
        std::function<std::vector<wxWindow*>()> otherTabs;
    };
    const Case cases[] = {
        {"Brannox", ID_TOOL_BRANNOX,
         [this]
         {
             return std::vector<wxWindow*>{GetBrannoxPage()->GraphicsTab(), GetBrannoxPage()->SoundTab(),
                                           GetBrannoxPage()->InputTab()};
         }},
        {"Corvane", ID_TOOL_CORVANE,
         [this]
         {
             return std::vector<wxWindow*>{GetCorvanePage()->GraphicsTab(), GetCorvanePage()->SoundTab(),
                                           GetCorvanePage()->InputTab()};
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxCommandEvent tool(wxEVT_TOOL, c.tool);
        frame->ProcessWindowEvent(tool);
        // Boxes already recorded, so the wait counts only the one from this Play.
        const std::size_t boxes = fake.errorBoxes.size();
        wxWindow* play = nullptr;
        // The shown TabbedPage is the one the tool just selected; its Play is the button to press.
        for (wxWindow* page : frame->GetChildren())
            if (dynamic_cast<TabbedPage*>(page) != nullptr && page->IsShown())
                play = page->FindWindow(ID_PLAY);
        ASSERT_NE(play, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, ID_PLAY);
        click.SetEventObject(play);
        play->ProcessWindowEvent(click);
        // The wait stops once exactly one new box is recorded, proving Play ran up to the check
        // that stopped it.
        EXPECT_TRUE(WaitFor([&] { return fake.errorBoxes.size() == boxes + 1; }, 10000))
            << "Play ran its checks";
        // Play did not call for the page's other tabs: their accessors still return null.
        for (wxWindow* tab : c.otherTabs())
            EXPECT_EQ(tab, nullptr);
    }
    EXPECT_EQ(ReadBytes(BrannoxSet()), Bytes(kBrannoxFileSize, 0x11));
    EXPECT_EQ(ReadBytes(CorvaneSet()), Bytes(kCorvaneFileSize, 0x22));
    EXPECT_EQ(std::filesystem::last_write_time(BrannoxSet()), brannoxTime);
    EXPECT_EQ(std::filesystem::last_write_time(CorvaneSet()), corvaneTime);
    // Never selected, so the information pages are never made.
    EXPECT_EQ(frame->Page(ENGINE_HALVEX), nullptr);
    EXPECT_EQ(frame->Page(ENGINE_RUSKEL), nullptr);
}
