// The Brannox page in a real window: controls from a crafted Brannox.set, option saving, Browse, clicks.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "fakes/fake_platform.h"
#include "pages/brannox.h"
#include "pages/display_modes.h"
#include "pages/tabbed_page.h"
#include "settings/brannox_settings.h"
#include "settings/byte_io.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <sys/stat.h>

using namespace test_support;

namespace
{
// Offsets in Brannox.set.
constexpr std::size_t kDataPath = 4;
constexpr std::size_t kModPath = 260;
constexpr std::size_t kFilter = 516;
constexpr std::size_t kAux = 517;
constexpr std::size_t kFlags = 518;
constexpr std::size_t kWidth = 520;
constexpr std::size_t kHeight = 522;
constexpr std::size_t kRefresh = 524;

// Bits 2 and 12 belong to the engine; the rest tick some boxes of each tab and leave others clear.
constexpr std::uint16_t kCraftedFlags =
    0x1000 | 0x0004 | kFlagGodMode | kFlagEnableMod0 | kFlagVSync | kFlagSmoothSky | kFlagFullscreen;

// Xvfb offers a single mode, so the page gets a display with a known list instead.
const std::vector<DisplayMode> kModes = {{640, 480, 60},   {800, 600, 60},   {1024, 768, 60},
                                         {1024, 768, 75},  {1280, 1024, 60}, {1280, 1024, 75},
                                         {1600, 1200, 144}};
const char* const kRows[] = {"640 x 480   60Hz",   "800 x 600   60Hz",   "1024 x 768   60Hz",
                             "1024 x 768   75Hz",  "1280 x 1024   60Hz", "1280 x 1024   75Hz",
                             "1600 x 1200   144Hz"};
constexpr int kCraftedRow = 3; // 1024 x 768 at 75 Hz

void PutText(Bytes& b, std::size_t offset, const std::string& text)
{
    std::memcpy(&b[offset], text.c_str(), text.size() + 1);
}

Bytes WithMode(Bytes b, int width, int height, int refresh)
{
    PutU16(&b[kWidth], static_cast<std::uint16_t>(width));
    PutU16(&b[kHeight], static_cast<std::uint16_t>(height));
    b[kRefresh] = static_cast<std::uint8_t>(refresh);
    return b;
}

Bytes WithFilter(Bytes b, int filter)
{
    b[kFilter] = static_cast<std::uint8_t>(filter);
    return b;
}

Bytes WithFlags(Bytes b, std::uint16_t flags)
{
    PutU16(&b[kFlags], flags);
    return b;
}

// Bytes after both path terminators and in the padding are not zero: the launcher must carry them.
Bytes Crafted()
{
    Bytes b(kBrannoxFileSize, 0);
    PutU32(&b[0], 7);
    std::fill(b.begin() + kDataPath, b.begin() + kModPath, 0xD1);
    PutText(b, kDataPath, "/games/DAGGER/ARENA2");
    std::fill(b.begin() + kModPath, b.begin() + kFilter, 0xE7);
    PutText(b, kModPath, "/mods/zero");
    b[kFilter] = 1;
    b[kAux] = 200;
    b[525] = 0xAB;
    b[526] = 0xCD;
    b[527] = 0xEF;
    return WithMode(WithFlags(b, kCraftedFlags), 1024, 768, 75);
}

Bytes DefaultsWithDataPath(const std::string& path)
{
    Bytes b(kBrannoxFileSize, 0);
    b[0] = 1;
    PutText(b, kDataPath, "C:\\Dagger\\Arena2");
    PutText(b, kDataPath, path);
    b[kFilter] = 3;
    b[kAux] = 10;
    return WithMode(WithFlags(b, 0x0020), 800, 600, 60);
}

// What tells a rewrite apart: the atomic save replaces the file, so its inode changes too.
struct Stamp
{
    ino_t inode;
    timespec mtime;
    bool operator==(const Stamp& o) const
    {
        return inode == o.inode && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

Stamp StampOf(const std::string& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_ino, st.st_mtim};
}

void Toggle(wxCheckBox* box)
{
    box->SetValue(!box->GetValue());
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(click);
}

void Choose(wxListBox* list, int row)
{
    list->SetSelection(row);
    wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
    select.SetEventObject(list);
    select.SetInt(row);
    select.SetString(list->GetString(row));
    list->ProcessWindowEvent(select);
}

struct Box
{
    const char* label;
    wxCheckBox* box;
    std::uint16_t mask;
};

// A point inside `row` of a list box, found by asking the list itself; wxDefaultPosition if none.
wxPoint RowPoint(wxListBox* list, int row)
{
    const wxSize size = list->GetClientSize();
    for (int y = 0; y < size.y; ++y)
        if (list->HitTest(wxPoint(size.x / 2, y)) == row)
        {
            int last = y;
            while (last + 1 < size.y && list->HitTest(wxPoint(size.x / 2, last + 1)) == row)
                ++last;
            return wxPoint(size.x / 2, (y + last) / 2);
        }
    return wxDefaultPosition;
}

class BrannoxPage : public LauncherTest
{
protected:
    BrannoxPage()
    {
        fake.displayAdapter = [](int index, DisplayAdapter& adapter)
        {
            adapter.name = "FAKE-0";
            adapter.primary = true;
            return index == 0;
        };
        fake.adapterHasMonitor = [](const std::string&, int&) { return true; };
        fake.displayMode = [this](int index, DisplayMode& mode)
        {
            if (index < 0 || index >= static_cast<int>(modes.size()))
                return false;
            mode = modes[static_cast<std::size_t>(index)];
            return true;
        };
    }

    // Writes Brannox.set (after closing any earlier window) and builds the window on it.
    void StartWith(const Bytes& file)
    {
        CloseFrame();
        WriteBytes(BrannoxSet(), file);
        before = StampOf(BrannoxSet());
        BuildFrame();
    }
    void CloseFrame()
    {
        if (frame == nullptr)
            return;
        frame->Destroy();
        Pump(30);
        frame = nullptr;
    }
    bool Untouched() { return StampOf(BrannoxSet()) == before; }

    // All eight check boxes of both tabs; the handler must read each one whichever changed.
    std::vector<Box> Boxes() const
    {
        const Game_Brannox& game = *GetBrannoxPage()->GameTab();
        const Graphics_Brannox& g = *GetBrannoxPage()->GraphicsTab();
        // At least as given; wider for its longest mode, taller for its rows while the tab has room.
        EXPECT_GE(g.videoResolutionList->GetSize().x, 150);
        EXPECT_GE(g.videoResolutionList->GetSize().y, 150);
        return {{"God Mode", game.godModeCheck, kFlagGodMode},
                {"Enable Mod0", game.enableMod0Check, kFlagEnableMod0},
                {"VSync", g.vsyncCheck, kFlagVSync},
                {"Bloom", g.bloomCheck, kFlagBloom},
                {"SmoothSky", g.smoothSkyCheck, kFlagSmoothSky},
                {"FakeBump", g.fakeBumpCheck, kFlagFakeBump},
                {"Emulate320x200", g.emulate320x200Check, kFlagEmulate320x200},
                {"Fullscreen", g.fullscreenCheck, kFlagFullscreen}};
    }

    wxToolBar* TabBar() const
    {
        for (wxWindow* child : GetBrannoxPage()->GetChildren())
            if (auto* bar = dynamic_cast<wxToolBar*>(child))
                return bar;
        return nullptr;
    }

    std::vector<bool> ShownTabs() const
    {
        std::vector<bool> shown;
        for (std::size_t i = 0; i < 4; ++i)
            shown.push_back(GetBrannoxPage()->Tab(i)->IsShown());
        return shown;
    }

    std::vector<DisplayMode> modes = kModes;
    FakePlatform fake;
    ScopedPlatform guard{fake};
    Stamp before{};
};
} // namespace

TEST_F(BrannoxPage, ShowsTheCraftedFileAndBuildingItWritesNothing)
{
    StartWith(Crafted());
    const Game_Brannox& game = *GetBrannoxPage()->GameTab();
    const Graphics_Brannox& graphics = *GetBrannoxPage()->GraphicsTab();
    EXPECT_EQ(game.dataPathText->GetValue(), "/games/DAGGER/ARENA2");
    EXPECT_EQ(game.modPathText->GetValue(), "/mods/zero");
    for (const Box& b : Boxes())
        EXPECT_EQ(b.box->GetValue(), (kCraftedFlags & b.mask) != 0) << b.label;
    EXPECT_EQ(graphics.textureFilterList->GetSelection(), 1);

    ASSERT_EQ(graphics.videoResolutionList->GetCount(), kModes.size());
    for (unsigned i = 0; i < kModes.size(); ++i)
        EXPECT_EQ(graphics.videoResolutionList->GetString(i), kRows[i]) << i;
    EXPECT_EQ(graphics.videoResolutionList->GetSelection(), kCraftedRow);

    Pump(100);
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(ReadBytes(BrannoxSet()), Crafted());
    EXPECT_FALSE(FileExists(BrannoxSet() + ".tmp"));
}

namespace
{
template <typename T>
bool Is(wxWindow* w)
{
    return dynamic_cast<T*>(w) != nullptr;
}

struct Placed
{
    bool (*isA)(wxWindow*);
    const char* label; // nullptr: not looked at
    int id;            // wxID_ANY: a generated id
    wxPoint position;
    wxSize size; // wxDefaultSize: the toolkit's choice
    const char* name;
};

void ExpectPlaced(wxWindow* tab, const std::vector<Placed>& table)
{
    const wxWindowList& children = tab->GetChildren();
    ASSERT_EQ(children.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        wxWindow* w = children[i];
        const Placed& p = table[i];
        SCOPED_TRACE(testing::Message() << "child " << i << " " << (p.label ? p.label : ""));
        EXPECT_TRUE(p.isA(w)) << w->GetClassInfo()->GetClassName();
        if (p.label != nullptr)
        {
            EXPECT_EQ(w->GetLabel(), p.label);
        }
        if (p.id == wxID_ANY)
        {
            EXPECT_LT(w->GetId(), 0);
        }
        else
        {
            EXPECT_EQ(w->GetId(), p.id);
        }
        EXPECT_EQ(w->GetPosition(), p.position);
        if (p.size != wxDefaultSize)
        {
            EXPECT_EQ(w->GetSize(), p.size);
        }
        EXPECT_EQ(w->GetName(), p.name);
    }
}
} // namespace

// Child order is creation order, which is also the keyboard order.
// At GTK's standard font: the given layout after the font fit (pages/font_layout.h) grew what
// GTK draws larger, trimmed the spare height of two labels and moved the first two links below the
// two-line intro.
TEST_F(BrannoxPage, ControlsSitWhereTheLayoutPutsThemInCreationOrder)
{
    StartWith(Crafted());
    auto text = &Is<wxStaticText>;
    auto link = &Is<wxHyperlinkCtrl>;
    auto edit = &Is<wxTextCtrl>;
    auto check = &Is<wxCheckBox>;
    auto button = &Is<wxButton>;
    auto list = &Is<wxListBox>;
    const wxSize any = wxDefaultSize;
    // "Find..." sits right of the data path's Browse, whatever width the theme gives that.
    const wxWindow* browseData = GetBrannoxPage()->GameTab()->FindWindow(ID_BRANNOX_BROWSE_DATA);
    ASSERT_NE(browseData, nullptr);
    const wxPoint findAt(browseData->GetRect().GetRight() + 9, 194);
    // "Install..." under Find, on its left edge.
    const wxWindow* findData = GetBrannoxPage()->GameTab()->FindWindow(ID_BRANNOX_FIND_DATA);
    ASSERT_NE(findData, nullptr);
    const wxPoint installAt(findData->GetRect().GetLeft(), findData->GetRect().GetBottom() + 5);

    ExpectPlaced(GetBrannoxPage()->GameTab(),
                 {{text,
                   "For more information and to download the latest version\nuse the links below.",
                   wxID_ANY,
                   {10, 64},
                   {500, 34},
                   "staticText"},
                  {link, "Ostrel Engine Website", wxID_ANY, {10, 98}, any, "hyperlink"},
                  {link, "Download the latest version", wxID_ANY, {10, 115}, any, "hyperlink"},
                  {link, "Visit the Ostrel Engine forums", wxID_ANY, {10, 134}, any, "hyperlink"},
                  {link, "Visit the Ostrel Engine blog", wxID_ANY, {10, 154}, any, "hyperlink"},
                  {text, "Game Data Path:", wxID_ANY, {4, 198}, {128, 32}, "staticText"},
                  {edit, nullptr, wxID_ANY, {132, 194}, {300, 34}, "text"},
                  {button, "Browse", ID_BRANNOX_BROWSE_DATA, {440, 194}, any, "button"},
                  {button, "Find...", ID_BRANNOX_FIND_DATA, findAt, any, "button"},
                  {button, "Install...", ID_BRANNOX_INSTALL_DATA, installAt, any, "button"},
                  {text, "Cheats", wxID_ANY, {4, 230}, {96, 20}, "staticText"},
                  {check, "God Mode", ID_GOD_MODE, {10, 250}, {200, 32}, "check"},
                  {text, "Mods", wxID_ANY, {4, 300}, {96, 22}, "staticText"},
                  {check, "Enable Mod0", ID_ENABLE_MOD0, {10, 322}, {128, 32}, "check"},
                  {text, "Mod[0] Path:", wxID_ANY, {4, 354}, {128, 32}, "staticText"},
                  {edit, nullptr, wxID_ANY, {132, 354}, {300, 34}, "text"},
                  {button, "Browse", ID_BRANNOX_BROWSE_MOD, {440, 354}, any, "button"},
                  {edit, nullptr, wxID_ANY, {4, 400}, {490, 110}, "text"}});
    const wxWindowList& game = GetBrannoxPage()->GameTab()->GetChildren();
    ASSERT_EQ(game.size(), 18u);
    EXPECT_EQ(game[6], GetBrannoxPage()->GameTab()->dataPathText);
    EXPECT_EQ(game[11], GetBrannoxPage()->GameTab()->godModeCheck);
    EXPECT_EQ(game[13], GetBrannoxPage()->GameTab()->enableMod0Check);
    EXPECT_EQ(game[15], GetBrannoxPage()->GameTab()->modPathText);
    EXPECT_FALSE(GetBrannoxPage()->GameTab()->dataPathText->IsEditable());
    EXPECT_FALSE(GetBrannoxPage()->GameTab()->modPathText->IsEditable());

    ExpectPlaced(GetBrannoxPage()->GraphicsTab(),
                 {{text, "Texture Filter:", wxID_ANY, {4, 64}, {96, 32}, "staticText"},
                  {list, nullptr, ID_TEXTURE_FILTER, {100, 64}, {115, 94}, "listBox"},
                  {check, "VSync", ID_VSYNC, {10, 132}, {68, 32}, "check"},
                  {check, "Bloom", ID_BLOOM, {10, 164}, {70, 32}, "check"},
                  {check, "SmoothSky", ID_SMOOTH_SKY, {10, 196}, {101, 32}, "check"},
                  {check, "FakeBump", ID_FAKE_BUMP, {10, 228}, {96, 32}, "check"},
                  {text, "Video Resolution:", wxID_ANY, {4, 280}, {115, 20}, "staticText"},
                  {check, "Fullscreen", ID_FULLSCREEN, {10, 302}, {128, 32}, "check"},
                  {check, "Emulate320x200", ID_EMULATE_320X200, {10, 334}, {138, 32}, "check"},
                  {list, nullptr, ID_VIDEO_RESOLUTION, {10, 366}, any, "listBox"}});
    const Graphics_Brannox& g = *GetBrannoxPage()->GraphicsTab();
    // At least as given; wider for its longest mode, taller for its rows while the tab has room.
    EXPECT_GE(g.videoResolutionList->GetSize().x, 150);
    EXPECT_GE(g.videoResolutionList->GetSize().y, 150);
    const wxWindowList& graphics = g.GetChildren();
    ASSERT_EQ(graphics.size(), 10u);
    const wxWindow* members[] = {g.textureFilterList,   g.vsyncCheck,         g.bloomCheck,
                                 g.smoothSkyCheck,      g.fakeBumpCheck,      g.fullscreenCheck,
                                 g.emulate320x200Check, g.videoResolutionList};
    const std::size_t memberChild[] = {1, 2, 3, 4, 5, 7, 8, 9};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(graphics[memberChild[i]], members[i]) << i;
    const wxString filterRows[] = {"No Filter", "Bilinear", "Trilinear", "Anisotropic"};
    EXPECT_EQ(g.textureFilterList->GetStrings(), wxArrayString(4, filterRows));
    for (const wxListBox* l : {g.textureFilterList, g.videoResolutionList})
        EXPECT_FALSE(l->HasFlag(wxLB_MULTIPLE) || l->HasFlag(wxLB_EXTENDED));

    EXPECT_TRUE(GetBrannoxPage()->SoundTab()->GetChildren().empty());
    EXPECT_TRUE(GetBrannoxPage()->InputTab()->GetChildren().empty());

    // The page in keyboard order: header, tab bar, the four full-size tabs in the order Game,
    // Graphics, Sound, Input, then Play.
    wxWindow* page = GetBrannoxPage()->GameTab()->GetParent();
    std::vector<wxWindow*> pageChildren;
    for (wxWindow* child : page->GetChildren())
        if (!child->IsTopLevel())
            pageChildren.push_back(child);
    ASSERT_EQ(pageChildren.size(), 7u);
    EXPECT_EQ(pageChildren[0]->GetLabel(),
              "Brannox - Daggerfall Emulated, Enhanced and optionally Extended.");
    EXPECT_EQ(pageChildren[1], TabBar());
    EXPECT_EQ(pageChildren[6]->GetId(), ID_PLAY);
    const wxWindow* tabs[] = {GetBrannoxPage()->GameTab(), GetBrannoxPage()->GraphicsTab(),
                              GetBrannoxPage()->SoundTab(), GetBrannoxPage()->InputTab()};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(pageChildren[2 + i], tabs[i]) << i;
        EXPECT_EQ(tabs[i]->GetPosition(), wxPoint(1, 1));
        EXPECT_EQ(tabs[i]->GetSize(), wxSize(711, 569));
    }
    const int toolIds[] = {ID_BRANNOX_GAME_TAB, ID_BRANNOX_GRAPHICS_TAB, ID_BRANNOX_SOUND_TAB,
                           ID_BRANNOX_INPUT_TAB};
    const char* toolLabels[] = {"Game", "Graphics", "Sound", "Input"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(TabBar()->GetToolPos(toolIds[i]), i);
        EXPECT_EQ(TabBar()->FindById(toolIds[i])->GetLabel(), toolLabels[i]);
        EXPECT_EQ(TabBar()->GetToolShortHelp(toolIds[i]), toolLabels[i]);
    }

    // The folder dialogs are made on the first Browse, not with the page.
    EXPECT_EQ(GetBrannoxPage()->FolderDialogsMade(), 0);
}

// The page matches the file, so a change and its undo give back the original bytes exactly.
TEST_F(BrannoxPage, EachOptionChangeRewritesTheWholeRecord)
{
    StartWith(Crafted());
    for (const Box& b : Boxes())
    {
        SCOPED_TRACE(b.label);
        Toggle(b.box);
        EXPECT_EQ(ReadBytes(BrannoxSet()), WithFlags(Crafted(), kCraftedFlags ^ b.mask));
        Toggle(b.box);
        EXPECT_EQ(ReadBytes(BrannoxSet()), Crafted());
    }

    for (int row : {0, 2, 3, 1})
    {
        Choose(GetBrannoxPage()->GraphicsTab()->textureFilterList, row);
        EXPECT_EQ(ReadBytes(BrannoxSet()), WithFilter(Crafted(), row)) << "filter row " << row;
    }

    for (std::size_t row = 0; row < kModes.size(); ++row)
    {
        const DisplayMode& m = kModes[row];
        Choose(GetBrannoxPage()->GraphicsTab()->videoResolutionList, static_cast<int>(row));
        EXPECT_EQ(ReadBytes(BrannoxSet()),
                  WithMode(Crafted(), static_cast<int>(m.width), static_cast<int>(m.height),
                           static_cast<int>(m.refreshRate)))
            << "video row " << row;
    }

    // Changes add up: each save carries every option set so far, on both tabs.
    Toggle(GetBrannoxPage()->GraphicsTab()->bloomCheck);
    Choose(GetBrannoxPage()->GraphicsTab()->textureFilterList, 3);
    Toggle(GetBrannoxPage()->GameTab()->godModeCheck);
    EXPECT_EQ(ReadBytes(BrannoxSet()),
              WithFilter(WithMode(WithFlags(Crafted(), (kCraftedFlags | kFlagBloom) & ~kFlagGodMode), 1600,
                                  1200, 144),
                         3));
}

TEST_F(BrannoxPage, AChosenModeIsSelectedAgainOnTheNextStart)
{
    StartWith(Crafted());
    Choose(GetBrannoxPage()->GraphicsTab()->videoResolutionList, 6);
    const Bytes saved = ReadBytes(BrannoxSet());
    EXPECT_EQ(saved, WithMode(Crafted(), 1600, 1200, 144));

    CloseFrame();
    before = StampOf(BrannoxSet());
    BuildFrame();
    EXPECT_EQ(GetBrannoxPage()->GraphicsTab()->videoResolutionList->GetSelection(), 6);
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(ReadBytes(BrannoxSet()), saved);
}

// A filter the list cannot show is the user's all the same: another option's save keeps it.
TEST_F(BrannoxPage, AnOutOfRangeFilterSelectsNoRowAndIsKeptAsStored)
{
    for (int stored : {7, -2, 127, 4, -128, -1})
    {
        SCOPED_TRACE(stored);
        const Bytes file = WithFilter(Crafted(), stored);
        StartWith(file);
        EXPECT_EQ(GetBrannoxPage()->GraphicsTab()->textureFilterList->GetSelection(), wxNOT_FOUND);
        EXPECT_TRUE(Untouched());

        Toggle(GetBrannoxPage()->GraphicsTab()->fakeBumpCheck);
        EXPECT_EQ(ReadBytes(BrannoxSet()), WithFlags(file, kCraftedFlags | kFlagFakeBump));
        Choose(GetBrannoxPage()->GraphicsTab()->textureFilterList, 2);
        EXPECT_EQ(ReadBytes(BrannoxSet()), WithFlags(WithFilter(file, 2), kCraftedFlags | kFlagFakeBump));
    }
}

// An exact match wins, else the last row of the same size, else none. Another option's save keeps
// the stored mode whatever row shows it: only a pick in the list writes a mode.
TEST_F(BrannoxPage, TheStoredModeSelectsTheExactThenTheLastSizeMatch)
{
    struct Case
    {
        int width, height, refresh;
        std::vector<DisplayMode> modes;
        int row; // wxNOT_FOUND: none selected
    };
    const Case cases[] = {
        {1024, 768, 75, kModes, 3},
        {1280, 1024, 60, kModes, 4}, // exact, though a later row has the same size
        {1280, 1024, 85, kModes, 5}, // 60 then 75 listed: the last size match
        {1600, 1200, 144, kModes, 6},
        {1024, 768, 60, {{1024, 768, 60}, {1024, 768, 316}, {800, 600, 60}}, 1}, // rates alike in 8 bits
        {1152, 864, 75, kModes, wxNOT_FOUND},
        {0, 0, 0, kModes, wxNOT_FOUND},
        {800, 600, 60, {}, wxNOT_FOUND},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " @ " << c.refresh);
        modes = c.modes;
        const Bytes file = WithMode(Crafted(), c.width, c.height, c.refresh);
        StartWith(file);
        wxListBox* list = GetBrannoxPage()->GraphicsTab()->videoResolutionList;
        EXPECT_EQ(list->GetCount(), c.modes.size());
        EXPECT_EQ(list->GetSelection(), c.row);
        EXPECT_TRUE(Untouched());
        EXPECT_EQ(ReadBytes(BrannoxSet()), file);

        // God Mode is on the other tab; its save keeps the stored mode (85 Hz stays 85 Hz).
        Toggle(GetBrannoxPage()->GameTab()->godModeCheck);
        EXPECT_EQ(ReadBytes(BrannoxSet()), WithFlags(file, kCraftedFlags & ~kFlagGodMode));
    }
}

namespace
{
struct BrowseCase
{
    const char* name;
    int buttonId;
    wxDirDialog& (Brannox::*dialog)();
    wxTextCtrl* Game_Brannox::*text;
    std::size_t offset;
    const char* message;
};
const BrowseCase kBrowseCases[] = {
    {"data path", ID_BRANNOX_BROWSE_DATA, &Brannox::DataPathDialog, &Game_Brannox::dataPathText, kDataPath,
     "Select the Daggerfall ARENA2 path"},
    {"mod path", ID_BRANNOX_BROWSE_MOD, &Brannox::ModPathDialog, &Game_Brannox::modPathText, kModPath,
     "Select the Brannox Mod path"},
};

class BrannoxBrowse : public BrannoxPage
{
protected:
    void ClickBrowse(const BrowseCase& c)
    {
        wxWindow* browse = GetBrannoxPage()->GameTab()->FindWindow(c.buttonId);
        ASSERT_NE(browse, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, c.buttonId);
        click.SetEventObject(browse);
        browse->ProcessWindowEvent(click);
    }
    // Clicks Browse with `folder` as the answer of the dialog, which must be the button's own.
    void BrowseChoosing(const BrowseCase& c, const std::string& folder)
    {
        fake.chooseFolder = [this, &c, folder](wxDirDialog& dialog, std::string& chosen)
        {
            // The button's own dialog: no folder given at first, never changes the current directory.
            EXPECT_EQ(&dialog, DialogOf(c));
            EXPECT_EQ(dialog.GetMessage(), c.message);
            EXPECT_FALSE(dialog.HasFlag(wxDD_DIR_MUST_EXIST) || dialog.HasFlag(wxDD_CHANGE_DIR));
            chosen = folder;
            return true;
        };
        ClickBrowse(c);
    }
    std::string Shown(const BrowseCase& c) const
    {
        return (GetBrannoxPage()->GameTab()->*c.text)->GetValue().utf8_string();
    }
    // The page's dialog for the case's button (made on first use).
    wxDirDialog* DialogOf(const BrowseCase& c) const { return &(GetBrannoxPage()->*c.dialog)(); }
};

// Answers the real folder dialog with Cancel after checking it is the one the button owns.
class CancelFolderDialog : public wxExpectModalBase<wxDirDialog, CancelFolderDialog>
{
public:
    CancelFolderDialog(std::function<wxDirDialog*()> pageDialog, const char* text)
        : expected(std::move(pageDialog)), message(text)
    {
    }

protected:
    int OnInvoked(wxDirDialog* dialog) const override
    {
        EXPECT_EQ(dialog, expected());
        EXPECT_EQ(dialog->GetMessage(), message);
        return wxID_CANCEL;
    }

private:
    std::function<wxDirDialog*()> expected; // made on first use, so looked up when the dialog runs
    const char* message;
};
} // namespace

// The record in memory differs from the controls here (mode 85 Hz shown as the 75 Hz row, filter 7
// shown as none): a Browse writes the record as it is, changing only its own path.
TEST_F(BrannoxBrowse, AChosenFolderChangesOnlyItsPath)
{
    Bytes expected = WithFilter(WithMode(Crafted(), 1280, 1024, 85), 7);
    StartWith(expected);
    for (const BrowseCase& c : kBrowseCases)
    {
        SCOPED_TRACE(c.name);
        BrowseChoosing(c, "/srv/new/ARENA2");
        PutText(expected, c.offset, "/srv/new/ARENA2");
        EXPECT_EQ(Shown(c), "/srv/new/ARENA2");
        EXPECT_EQ(ReadBytes(BrannoxSet()), expected);
        const wxDirDialog* firstDialog = DialogOf(c); // reused, so it reopens at the folder chosen last

        // A shorter folder keeps the bytes after its terminator as the field held them.
        BrowseChoosing(c, "/x");
        PutText(expected, c.offset, "/x");
        EXPECT_EQ(Shown(c), "/x");
        EXPECT_EQ(ReadBytes(BrannoxSet()), expected);
        EXPECT_EQ(DialogOf(c), firstDialog);
    }
}

TEST_F(BrannoxBrowse, WithoutAFileTheFirstBrowseWritesTheDefaultsWithThePath)
{
    BuildFrame();
    EXPECT_EQ(GetBrannoxPage()->GameTab()->dataPathText->GetValue(), "C:\\Dagger\\Arena2");
    EXPECT_EQ(GetBrannoxPage()->GameTab()->modPathText->GetValue(), "");
    EXPECT_FALSE(FileExists(BrannoxSet()));
    BrowseChoosing(kBrowseCases[0], "/home/player/dagger/ARENA2");
    EXPECT_EQ(ReadBytes(BrannoxSet()), DefaultsWithDataPath("/home/player/dagger/ARENA2"));
}

TEST_F(BrannoxBrowse, CancelInTheRealDialogWritesNothing)
{
    StartWith(Crafted());
    for (const BrowseCase& c : kBrowseCases)
    {
        SCOPED_TRACE(c.name);
        const std::string shown = Shown(c);
        wxTEST_DIALOG(ClickBrowse(c), CancelFolderDialog([&] { return DialogOf(c); }, c.message));
        EXPECT_EQ(Shown(c), shown);
        EXPECT_TRUE(Untouched());
        EXPECT_EQ(ReadBytes(BrannoxSet()), Crafted());
    }
}

TEST_F(BrannoxBrowse, AFolderOf256BytesIsRefusedAnd255Fit)
{
    StartWith(Crafted());
    fake.recordErrorBoxes = true;
    Bytes expected = Crafted();
    for (const BrowseCase& c : kBrowseCases)
    {
        SCOPED_TRACE(c.name);
        fake.errorBoxes.clear();
        const std::string shown = Shown(c);
        BrowseChoosing(c, "/" + std::string(255, 'x'));
        ASSERT_EQ(fake.errorBoxes.size(), 1u);
        EXPECT_NE(fake.errorBoxes[0].find("too long"), std::string::npos) << fake.errorBoxes[0];
        EXPECT_EQ(Shown(c), shown);
        EXPECT_TRUE(Untouched());
        EXPECT_EQ(ReadBytes(BrannoxSet()), expected);

        const std::string fits = "/" + std::string(254, 'y');
        BrowseChoosing(c, fits);
        EXPECT_EQ(fake.errorBoxes.size(), 1u);
        PutText(expected, c.offset, fits); // the terminator takes the field's last byte
        EXPECT_EQ(Shown(c), fits);
        EXPECT_EQ(ReadBytes(BrannoxSet()), expected);
        before = StampOf(BrannoxSet());
    }
}

// The Graphics tab covers the whole page; the page's Play button and tab tools must still take real
// clicks, and its own controls too.
TEST_F(BrannoxPage, RealClicksWhileTheGraphicsTabIsShown)
{
    fake.recordErrorBoxes = true; // Play's first check fails on the crafted data path
    StartWith(Crafted());
    wxToolBar* bar = TabBar();

    ClickAt(bar, ToolCentre(bar, ID_BRANNOX_GRAPHICS_TAB));
    ASSERT_TRUE(WaitFor([&] { return ShownTabs() == std::vector<bool>{false, true, false, false}; }));
    ASSERT_TRUE(WaitFor([&] { return GetBrannoxPage()->GraphicsTab()->IsShownOnScreen(); }));
    Pump(100);

    ClickOn(GetBrannoxPage()->GraphicsTab()->bloomCheck);
    EXPECT_TRUE(
        WaitFor([&] { return ReadBytes(BrannoxSet()) == WithFlags(Crafted(), kCraftedFlags | kFlagBloom); }));
    EXPECT_TRUE(GetBrannoxPage()->GraphicsTab()->bloomCheck->GetValue());
    ClickOn(GetBrannoxPage()->GraphicsTab()->vsyncCheck);
    EXPECT_TRUE(WaitFor(
        [&] {
            return ReadBytes(BrannoxSet()) ==
                   WithFlags(Crafted(), (kCraftedFlags | kFlagBloom) & ~kFlagVSync);
        }));
    EXPECT_FALSE(GetBrannoxPage()->GraphicsTab()->vsyncCheck->GetValue());

    wxListBox* filters = GetBrannoxPage()->GraphicsTab()->textureFilterList;
    const wxPoint trilinear = RowPoint(filters, 2);
    ASSERT_NE(trilinear, wxDefaultPosition);
    ClickAt(filters, trilinear);
    EXPECT_TRUE(WaitFor(
        [&]
        {
            return ReadBytes(BrannoxSet()) ==
                   WithFilter(WithFlags(Crafted(), (kCraftedFlags | kFlagBloom) & ~kFlagVSync), 2);
        }));
    EXPECT_EQ(filters->GetSelection(), 2);

    ClickOn(GetBrannoxPage()->GameTab()->GetParent()->FindWindow(ID_PLAY));
    ASSERT_TRUE(WaitFor([&] { return fake.errorBoxes.size() == 1; }));
    EXPECT_NE(fake.errorBoxes[0].find("[/games/DAGGER/ARENA2/"), std::string::npos) << fake.errorBoxes[0];
    EXPECT_TRUE(GetBrannoxPage()->GraphicsTab()->IsShown());

    const std::pair<int, std::vector<bool>> clicks[] = {
        {ID_BRANNOX_SOUND_TAB, {false, false, true, false}},
        {ID_BRANNOX_GRAPHICS_TAB, {false, true, false, false}},
        {ID_BRANNOX_INPUT_TAB, {false, false, false, true}},
        {ID_BRANNOX_GRAPHICS_TAB, {false, true, false, false}},
        {ID_BRANNOX_GAME_TAB, {true, false, false, false}},
    };
    for (const auto& [tool, expected] : clicks)
    {
        ClickAt(bar, ToolCentre(bar, tool));
        const std::vector<bool>& shown = expected; // a lambda cannot capture a structured binding
        EXPECT_TRUE(WaitFor([&] { return ShownTabs() == shown; }, 1500)) << "tool " << tool;
    }
    EXPECT_EQ(GetBrannoxPage()->GameTab()->dataPathText->GetValue(), "/games/DAGGER/ARENA2");

    // Hovering a tool leaves the status text as it is (the bar shows no tool help), and the pointer
    // must not rest where the next test's window appears.
    wxUIActionSimulator().MouseMove(frame->GetScreenRect().GetBottomRight() + wxPoint(20, 20));
    EXPECT_TRUE(WaitFor([&] { return frame->GetStatusBar()->GetStatusText(0) == "Setup Brannox"; }, 1500))
        << "status: " << frame->GetStatusBar()->GetStatusText(0);
}

// The Graphics tab is made after the window shows. An option changed on the Game tab before that
// writes the record with that option changed and makes no tab; what is written is what the tab
// shows once made, as when every tab was made at start-up; the lists' fields stay as stored,
// whatever row shows them.
TEST_F(BrannoxPage, AnOptionChangedBeforeTheGraphicsTabIsMadeWritesWhatTheTabShows)
{
    struct Case
    {
        int filter;
        int width, height, refresh;
        int row; // the mode row the tab selects
    };
    const Case cases[] = {
        {1, 1024, 768, 75, 3},           // exact
        {2, 1280, 1024, 85, 5},          // size only: the stored 85 Hz stays
        {3, 1152, 864, 75, wxNOT_FOUND}, // not listed: the mode stays
        {9, 800, 600, 60, 1},            // a filter out of range stays
        {-3, 1600, 1200, 144, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << ", " << c.width << " x " << c.height);
        CloseFrame();
        const Bytes file = WithFilter(WithMode(Crafted(), c.width, c.height, c.refresh), c.filter);
        WriteBytes(BrannoxSet(), file);
        MakeFrameUnshown();
        ASSERT_EQ(GetBrannoxPage()->GraphicsTab(), nullptr);

        // Only the lists' own picks write their fields: God Mode's save keeps them as stored.
        Toggle(GetBrannoxPage()->GameTab()->godModeCheck);
        EXPECT_EQ(ReadBytes(BrannoxSet()), WithFlags(file, kCraftedFlags & ~kFlagGodMode));
        EXPECT_EQ(GetBrannoxPage()->GraphicsTab(), nullptr) << "the save reads the record, not a tab";

        // The tab made afterwards shows what was written.
        const Graphics_Brannox& graphics = *static_cast<Graphics_Brannox*>(GetBrannoxPage()->BuildTab(1));
        EXPECT_FALSE(graphics.IsShown());
        for (const Box& b : Boxes())
            EXPECT_EQ(b.box->GetValue(), ((kCraftedFlags & ~kFlagGodMode) & b.mask) != 0) << b.label;
        EXPECT_EQ(graphics.videoResolutionList->GetSelection(), c.row);
        EXPECT_EQ(graphics.textureFilterList->GetSelection(),
                  c.filter < 0 || c.filter > 3 ? wxNOT_FOUND : c.filter);
    }
}

// A tab first shown after a failed save and after the file changed on disk shows the record in
// memory, as it did when every tab was made at start-up; the next save writes that record.
TEST_F(BrannoxPage, TheGraphicsTabFirstShownLaterShowsTheRecordNotTheFile)
{
    WriteBytes(BrannoxSet(), Crafted());
    MakeFrameUnshown();
    ::chmod(BrannoxSet().c_str(), 0444);
    Toggle(GetBrannoxPage()->GameTab()->godModeCheck);
    EXPECT_EQ(ReadBytes(BrannoxSet()), Crafted());
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).StartsWith("Could not save"));

    ::chmod(BrannoxSet().c_str(), 0644);
    const Bytes other =
        WithMode(WithFilter(WithFlags(Crafted(), kFlagBloom | kFlagFakeBump), 3), 640, 480, 60);
    WriteBytes(BrannoxSet(), other);

    frame->Show(true);
    ASSERT_TRUE(WaitFor([&] { return frame->IsAllBuilt(); }));
    wxCommandEvent graphicsTool(wxEVT_TOOL, ID_BRANNOX_GRAPHICS_TAB);
    graphicsTool.SetEventObject(TabBar());
    TabBar()->ProcessWindowEvent(graphicsTool);
    ASSERT_TRUE(GetBrannoxPage()->GraphicsTab()->IsShown());
    const Graphics_Brannox& g = *GetBrannoxPage()->GraphicsTab();
    for (const Box& b : Boxes())
        EXPECT_EQ(b.box->GetValue(), ((kCraftedFlags ^ kFlagGodMode) & b.mask) != 0) << b.label;
    EXPECT_EQ(g.textureFilterList->GetSelection(), 1);
    EXPECT_EQ(g.videoResolutionList->GetSelection(), kCraftedRow);
    EXPECT_EQ(ReadBytes(BrannoxSet()), other) << "showing the tab writes nothing";

    Toggle(g.bloomCheck);
    EXPECT_EQ(ReadBytes(BrannoxSet()), WithFlags(Crafted(), (kCraftedFlags & ~kFlagGodMode) | kFlagBloom));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Setup Brannox");
}
