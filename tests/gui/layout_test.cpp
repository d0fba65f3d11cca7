// The layout at the desktop's font: every page and tab at GTK's standard font and, through a GTK
// settings file in XDG_CONFIG_HOME (see tests/CMakeLists.txt), at larger ones; in English and in
// every shipped translation.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "pages/brannox.h"
#include "pages/corvane.h"
#include "pages/data_status_view.h"
#include "pages/find_data_dialog.h"
#include "pages/font_layout.h"
#include "pages/halvex.h"
#include "pages/ruskel.h"
#include "platform/font_scale.h"
#include "platform/language.h"
#include "support/launcher_state.h"

#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// The font size the settings file asks for; the standard font when the test runs without one.
int FontPoints()
{
    const char* points = std::getenv("OSTREL_TEST_FONT_POINTS");
    return points != nullptr ? std::atoi(points) : 10;
}

wxString Describe(wxWindow* w)
{
    return wxString(w->GetClassInfo()->GetClassName()) + " '" + w->GetLabel() + "'";
}

bool IsPanel(wxWindow* w)
{
    return dynamic_cast<wxPanel*>(w) != nullptr;
}

// A page's own controls and those of its shown tab, in page coordinates.
std::vector<std::pair<wxWindow*, wxRect>> VisibleControls(wxWindow* page)
{
    std::vector<std::pair<wxWindow*, wxRect>> controls;
    for (wxWindow* child : page->GetChildren())
    {
        if (!IsPanel(child))
            controls.emplace_back(child, child->GetRect());
        else if (child->IsShown())
            for (wxWindow* control : child->GetChildren())
            {
                wxRect rect = control->GetRect();
                rect.Offset(child->GetPosition());
                controls.emplace_back(control, rect);
            }
    }
    return controls;
}

void CheckFits(wxWindow* page, const std::string& where)
{
    SCOPED_TRACE(where);
    const auto controls = VisibleControls(page);
    // The links start their text at one left edge: each as wide as its text, none centred in more.
    int linkLeft = -1;
    for (const auto& [control, rect] : controls)
        if (dynamic_cast<wxHyperlinkCtrl*>(control) != nullptr)
        {
            if (linkLeft < 0)
                linkLeft = rect.x;
            EXPECT_EQ(rect.x, linkLeft) << Describe(control);
            EXPECT_EQ(rect.width, control->GetBestSize().x) << Describe(control);
        }
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        wxWindow* control = controls[i].first;
        const wxSize size = control->GetSize();
        const wxSize minimum = ToolkitMinimumSize(control, size.x);
        EXPECT_TRUE(size.x >= minimum.x && size.y >= minimum.y)
            << Describe(control) << " clipped: " << size.x << "x" << size.y << " < " << minimum.x << "x"
            << minimum.y;
        if (dynamic_cast<wxStaticText*>(control) || dynamic_cast<wxCheckBox*>(control))
        {
            const wxSize best = control->GetBestSize();
            EXPECT_TRUE(size.x >= best.x && size.y >= best.y) << Describe(control) << " below its best size";
        }
        const wxRect inParent(control->GetParent()->GetClientSize());
        EXPECT_TRUE(inParent.Contains(control->GetRect())) << Describe(control) << " cut by its panel";
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i].second.Intersects(controls[j].second))
                << Describe(control) << " overlaps " << Describe(controls[j].first);
    }
}

void Select(wxWindow* target, int toolId)
{
    wxCommandEvent event(wxEVT_TOOL, toolId);
    target->ProcessWindowEvent(event);
    Pump(60); // GTK allocates sizes, and would warn, when the newly shown panel is drawn
}

wxWindow* TabBarOf(wxWindow* page)
{
    for (wxWindow* child : page->GetChildren())
        if (child->IsKindOf(wxCLASSINFO(wxToolBar)))
            return child;
    return nullptr;
}

wxWindow* Labelled(wxWindow* parent, const wxString& label)
{
    for (wxWindow* child : parent->GetChildren())
        if (child->GetLabel() == label)
            return child;
    return nullptr;
}

// With OSTREL_SCREENSHOTS naming a folder, the whole screen is saved there (ImageMagick's import),
// for a person to look at; nothing is compared.
void Screenshot(const std::string& name)
{
    const char* folder = std::getenv("OSTREL_SCREENSHOTS");
    if (folder == nullptr)
        return;
    Pump(150);
    const std::string command = "import -window root '" + std::string(folder) + "/" +
                                std::to_string(FontPoints()) + "pt-" + name + ".png'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// The shipped translations, as po/LINGUAS lists them.
std::vector<std::string> ShippedLanguages()
{
    std::vector<std::string> languages;
    std::ifstream list(std::string(OSTREL_TEST_SOURCE_DIR) + "/po/LINGUAS");
    std::string line;
    while (std::getline(list, line))
        if (!line.empty() && line[0] != '#')
            languages.push_back(line);
    return languages;
}

class Layout : public LauncherTest
{
protected:
    // Every page and tab of the frame fits, the frame fits the work area, no toolkit warning.
    void CheckEveryPageAndTab(const std::string& language);
    void CheckFindDialog();
};
} // namespace

TEST_F(Layout, EveryPageAndTabFitsTheFontWithoutToolkitWarnings)
{
    ToolkitWarnings().clear();
    BuildFrame();
    CheckEveryPageAndTab("en");
}

// Translations are longer than English, by a third or more in places: every shipped one fits too.
TEST_F(Layout, EveryTranslationFits)
{
    AddCatalogFolder(OSTREL_TEST_LOCALE_DIR);
    const std::vector<std::string> languages = ShippedLanguages();
    EXPECT_EQ(languages.size(), 16u);
    for (const std::string& language : languages)
    {
        SCOPED_TRACE(language);
        UseLanguage(language);
        ASSERT_TRUE(_("Play") != "Play") << "no catalog for " << language;
        ToolkitWarnings().clear();
        BuildFrame();
        CheckEveryPageAndTab(language);
        frame->Destroy();
        Pump(30);
        frame = nullptr;
    }
    UseLanguage("en");
}

void Layout::CheckEveryPageAndTab(const std::string& language)
{
    const double scale = DesktopFontScale();
    if (FontPoints() == 10)
        EXPECT_EQ(scale, 1.0);
    else // the settings file was read: line heights grow about as the point size
        EXPECT_NEAR(scale, FontPoints() / 10.0, 0.12);

    const wxRect workArea = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(workArea.Contains(frame->GetRect()));
    EXPECT_EQ(frame->GetSize(), wxSize(std::lround(800 * scale), std::lround(650 * scale)));

    struct Page
    {
        int tool;
        wxWindow* page;
        std::vector<int> tabs;
    };
    const Page pages[] = {
        {ID_TOOL_BRANNOX,
         frame->Page(ENGINE_BRANNOX),
         {ID_BRANNOX_GAME_TAB, ID_BRANNOX_GRAPHICS_TAB, ID_BRANNOX_SOUND_TAB, ID_BRANNOX_INPUT_TAB}},
        {ID_TOOL_CORVANE,
         frame->Page(ENGINE_CORVANE),
         {ID_CORVANE_GAME_TAB, ID_CORVANE_GRAPHICS_TAB, ID_CORVANE_SOUND_TAB, ID_CORVANE_INPUT_TAB}},
        {ID_TOOL_HALVEX, frame->Page(ENGINE_HALVEX), {}},
        {ID_TOOL_RUSKEL, frame->Page(ENGINE_RUSKEL), {}},
    };
    for (const Page& p : pages)
    {
        Select(frame, p.tool);
        EXPECT_TRUE(wxRect(frame->GetClientSize()).Contains(p.page->GetRect()));
        EXPECT_EQ(p.page->FindWindow(ID_PLAY)->GetPosition().x, std::lround(500 * scale));
        if (p.tabs.empty())
        {
            CheckFits(p.page, "page " + std::to_string(p.tool));
            Screenshot(language + "-" + std::to_string(p.tool));
        }
        for (int tab : p.tabs)
        {
            Select(TabBarOf(p.page), tab);
            CheckFits(p.page, "page " + std::to_string(p.tool) + ", tab " + std::to_string(tab));
            Screenshot(language + "-" + std::to_string(p.tool) + "-" + std::to_string(tab));
        }
    }
    // A longer label moves a path field right, never against its Browse button, and the two path
    // fields of a tab keep one left edge.
    const int gap = std::lround(8 * scale) - 1; // 8 pixels at the standard font
    struct PathRow
    {
        wxWindow* tab;
        wxWindow* field;
        int browse;
    };
    const PathRow rows[] = {
        {GetBrannoxPage()->GameTab(), GetBrannoxPage()->GameTab()->dataPathText, ID_BRANNOX_BROWSE_DATA},
        {GetBrannoxPage()->GameTab(), GetBrannoxPage()->GameTab()->modPathText, ID_BRANNOX_BROWSE_MOD},
        {GetCorvanePage()->GameTab(), GetCorvanePage()->GameTab()->dataPathText, ID_CORVANE_BROWSE_DATA},
    };
    for (const PathRow& row : rows)
        EXPECT_GE(row.tab->FindWindow(row.browse)->GetPosition().x - row.field->GetRect().GetRight() - 1, gap)
            << Describe(row.field);
    EXPECT_EQ(rows[0].field->GetPosition().x, rows[1].field->GetPosition().x);

    CheckFindDialog();
    for (const std::string& message : ToolkitWarnings())
        ADD_FAILURE() << message;
}

// The Find dialog's columns: Fall.exe's holds its header and its longest text in this language and
// font, and the folder column ends where the list does (a longer path is ellipsized, not cut).
void Layout::CheckFindDialog()
{
    const std::string home = dir + "/home";
    ASSERT_EQ(::mkdir(home.c_str(), 0700) == 0 || errno == EEXIST, true);
    test_support::EnvGuard homeGuard{"HOME", home};
    FindDataDialog dialog(frame, ENGINE_BRANNOX);
    dialog.Show();
    Pump(100);
    wxDataViewListCtrl* list = dialog.Results();
    ASSERT_EQ(list->GetColumnCount(), 2u);
    const int fall = list->GetColumn(1)->GetWidth();
    const wxFont bold = list->GetFont().Bold();
    int header = 0;
    list->GetTextExtent("Fall.exe", &header, nullptr, nullptr, nullptr, &bold);
    EXPECT_GT(fall, header + 8);
    for (const char* text : {"version 213", "not version 213", "not found"})
        EXPECT_GT(fall, list->GetTextExtent(wxGetTranslation(text)).x + 8) << text;
    EXPECT_LE(list->GetColumn(0)->GetWidth() + fall, list->GetClientSize().x);
}

// At the standard font a control stays where the pages put it. The tab bars and links fit their
// room through the compact style (platform/compact_style.h); the one exception is the two-line
// intro, which needs 34 pixels where the first link starts 30 below it: the first link moves down
// 4 pixels and the second, 17 pixels tall, 1 (docs/design.md).
TEST_F(Layout, StandardFontKeepsTheGivenPositions)
{
    if (FontPoints() != 10)
        GTEST_SKIP() << "positions are fixed only at the standard font";
    BuildFrame();
    const wxString links[] = {"Ostrel Engine Website", "Download the latest version",
                              "Visit the Ostrel Engine forums", "Visit the Ostrel Engine blog"};
    struct Expected
    {
        wxWindow* parent;
        wxString label; // or empty, with the id
        int id;
        wxPoint position;
    };
    std::vector<Expected> table = {
        {frame->Page(ENGINE_BRANNOX),
         "Brannox - Daggerfall Emulated, Enhanced and optionally Extended.",
         0,
         {10, 32}},
        {frame->Page(ENGINE_BRANNOX), "", ID_PLAY, {500, 520}},
        {GetBrannoxPage()->GameTab(), "Game Data Path:", 0, {4, 198}},
        {GetBrannoxPage()->GameTab(), "Cheats", 0, {4, 230}},
        {GetBrannoxPage()->GameTab(), "God Mode", 0, {10, 250}},
        {GetBrannoxPage()->GameTab(), "Mods", 0, {4, 300}},
        {GetBrannoxPage()->GameTab(), "Enable Mod0", 0, {10, 322}},
        {GetBrannoxPage()->GameTab(), "Mod[0] Path:", 0, {4, 354}},
        {GetBrannoxPage()->GameTab(), "", ID_BRANNOX_BROWSE_DATA, {440, 194}},
        {GetBrannoxPage()->GameTab(), "", ID_BRANNOX_BROWSE_MOD, {440, 354}},
        {GetBrannoxPage()->GraphicsTab(), "Texture Filter:", 0, {4, 64}},
        {GetBrannoxPage()->GraphicsTab(), "", ID_TEXTURE_FILTER, {100, 64}},
        {GetBrannoxPage()->GraphicsTab(), "VSync", 0, {10, 132}},
        {GetBrannoxPage()->GraphicsTab(), "Bloom", 0, {10, 164}},
        {GetBrannoxPage()->GraphicsTab(), "SmoothSky", 0, {10, 196}},
        {GetBrannoxPage()->GraphicsTab(), "FakeBump", 0, {10, 228}},
        {GetBrannoxPage()->GraphicsTab(), "Video Resolution:", 0, {4, 280}},
        {GetBrannoxPage()->GraphicsTab(), "Fullscreen", 0, {10, 302}},
        {GetBrannoxPage()->GraphicsTab(), "Emulate320x200", 0, {10, 334}},
        {GetBrannoxPage()->GraphicsTab(), "", ID_VIDEO_RESOLUTION, {10, 366}},
        {frame->Page(ENGINE_CORVANE),
         "Corvane - Dark Forces Emulated, Enhanced and optionally Extended.",
         0,
         {10, 32}},
        {GetCorvanePage()->GameTab(), "", ID_CORVANE_BROWSE_DATA, {440, 194}},
        {frame->Page(ENGINE_HALVEX),
         "Halvex - Blood Emulated, Enhanced and optionally Extended.",
         0,
         {10, 1}},
        {frame->Page(ENGINE_HALVEX), "", ID_PLAY, {500, 540}},
    };
    for (wxWindow* tab : {static_cast<wxWindow*>(GetBrannoxPage()->GameTab()),
                          static_cast<wxWindow*>(GetCorvanePage()->GameTab())})
    {
        table.push_back({tab,
                         "For more information and to download the latest version\nuse the links below.",
                         0,
                         {10, 64}});
        const int linkYs[] = {98, 115, 134, 154}; // given 94, 114, 134, 154
        for (int i = 0; i < 4; ++i)
            table.push_back({tab, links[i], 0, {10, linkYs[i]}});
    }
    const int halvexLinkYs[] = {66, 83, 102, 122}; // given 62, 82, 102, 122
    for (int i = 0; i < 4; ++i)
        table.push_back({frame->Page(ENGINE_HALVEX), links[i], 0, {10, halvexLinkYs[i]}});
    EXPECT_EQ(GetBrannoxPage()->GameTab()->dataPathText->GetPosition(), wxPoint(132, 194));
    EXPECT_EQ(GetBrannoxPage()->GameTab()->modPathText->GetPosition(), wxPoint(132, 354));
    EXPECT_EQ(GetCorvanePage()->GameTab()->dataPathText->GetPosition(), wxPoint(132, 194));
    EXPECT_EQ(GetBrannoxPage()->GameTab()->dataStatus->GetPosition(), wxPoint(4, 400));
    EXPECT_EQ(GetCorvanePage()->GameTab()->dataStatus->GetPosition(), wxPoint(4, 240));

    for (const Expected& row : table)
    {
        wxWindow* control =
            row.label.empty() ? row.parent->FindWindow(row.id) : Labelled(row.parent, row.label);
        ASSERT_NE(control, nullptr) << row.label << " " << row.id;
        EXPECT_EQ(control->GetPosition(), row.position) << row.label << " " << row.id;
    }
}

// Fitting measures check boxes unchecked (so that making a page ahead does not load the toolkit's
// check mark): each box keeps its value, no box reports a change, and a checked box is still at
// least its checked best size. LoadCheckMark finds a checked box only where there is one.
TEST_F(Layout, FittingKeepsCheckBoxValuesAndTheCheckMarkLoadsWhereABoxIsChecked)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "fit");
    auto* page = new wxPanel(window, wxID_ANY, wxPoint(1, 1), wxSize(400, 300));
    auto* tab = new wxPanel(page, wxID_ANY, wxPoint(0, 40), wxSize(400, 260));
    auto* checked = new wxCheckBox(tab, wxID_ANY, "SmoothSky", wxPoint(10, 10), wxSize(20, 20));
    auto* unchecked = new wxCheckBox(tab, wxID_ANY, "Bloom", wxPoint(10, 40), wxSize(20, 20));
    auto* threeState = new wxCheckBox(tab, wxID_ANY, "Three", wxPoint(10, 70), wxSize(20, 20), wxCHK_3STATE);
    checked->SetValue(true);
    threeState->Set3StateValue(wxCHK_UNDETERMINED);
    int changes = 0;
    page->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { ++changes; });

    FitPageToFont(page, 1.0);
    Pump(30);
    EXPECT_TRUE(checked->GetValue());
    EXPECT_FALSE(unchecked->GetValue());
    EXPECT_EQ(threeState->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_EQ(changes, 0);
    checked->InvalidateBestSize();
    const wxSize best = checked->GetBestSize();
    EXPECT_TRUE(checked->GetSize().x >= best.x && checked->GetSize().y >= best.y)
        << checked->GetSize().x << "x" << checked->GetSize().y << " < " << best.x << "x" << best.y;

    EXPECT_TRUE(LoadCheckMark(page));
    EXPECT_TRUE(checked->GetValue());
    checked->SetValue(false);
    EXPECT_FALSE(LoadCheckMark(page));
    EXPECT_EQ(changes, 0);
    window->Destroy();
    Pump(10);
}
