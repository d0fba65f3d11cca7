// The window without a mouse: Tab order, shortcuts, keys on tools, and what a screen reader reads.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "launch/play.h"
#include "pages/brannox.h"
#include "pages/corvane.h"
#include "pages/data_status_view.h"
#include "pages/halvex.h"
#include "pages/ruskel.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <set>
#include <string>
#include <vector>

namespace
{
GtkWidget* FocusedWidget(wxWindow* frame)
{
    return gtk_window_get_focus(GTK_WINDOW(frame->GetHandle()));
}

// The deepest window under `root` whose widget holds `widget`.
wxWindow* OwnerOf(wxWindow* root, GtkWidget* widget)
{
    for (wxWindow* child : root->GetChildren())
    {
        GtkWidget* handle = child->GetHandle();
        if (handle != nullptr && (handle == widget || gtk_widget_is_ancestor(widget, handle)))
        {
            wxWindow* inner = OwnerOf(child, widget);
            return inner != nullptr ? inner : child;
        }
    }
    return nullptr;
}

GtkWidget* ToolButtonAt(wxToolBar* bar, int pos)
{
    return gtk_bin_get_child(GTK_BIN(gtk_toolbar_get_nth_item(bar->GTKGetToolbar(), pos)));
}

std::string BarName(wxFrame* frame, wxToolBar* bar)
{
    return bar == frame->GetToolBar() ? "engines" : bar->GetName().ToStdString() + " tabs";
}

// The widget a window's focus goes to, where GTK keeps its accessible object.
GtkWidget* FocusTarget(GtkWidget* widget)
{
    if (GTK_IS_CONTAINER(widget))
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        GtkWidget* found = nullptr;
        for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
        {
            GtkWidget* inner = GTK_WIDGET(child->data);
            found = gtk_widget_get_can_focus(inner) ? inner : FocusTarget(inner);
            if (found != nullptr && !gtk_widget_get_can_focus(found))
                found = nullptr;
        }
        g_list_free(children);
        if (found != nullptr)
            return found;
    }
    return gtk_widget_get_can_focus(widget) ? widget : nullptr;
}

AtkObject* AccessibleOf(wxWindow* window)
{
    GtkWidget* target = FocusTarget(window->GetHandle());
    return target != nullptr ? gtk_widget_get_accessible(target) : nullptr;
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

bool HasState(AtkObject* accessible, AtkStateType state)
{
    AtkStateSet* states = atk_object_ref_state_set(accessible);
    const bool has = atk_state_set_contains_state(states, state) != 0;
    g_object_unref(states);
    return has;
}

std::string RoleOf(AtkObject* accessible)
{
    return Text(atk_role_get_name(atk_object_get_role(accessible)));
}

// The names of the objects `accessible` has the relation `type` to.
std::vector<std::string> RelatedNames(AtkObject* accessible, AtkRelationType type)
{
    std::vector<std::string> names;
    AtkRelationSet* relations = atk_object_ref_relation_set(accessible);
    if (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, type))
    {
        GPtrArray* targets = atk_relation_get_target(relation);
        for (guint i = 0; i < targets->len; ++i)
            names.push_back(Text(atk_object_get_name(ATK_OBJECT(g_ptr_array_index(targets, i)))));
    }
    g_object_unref(relations);
    return names;
}

// A control as a reader of the test says it: its text, its id when it has a fixed one, and "~"
// plus its accessible name when it shows no text.
std::string Describe(wxWindow* control, AtkObject* accessible)
{
    std::string text = control->GetLabel().ToStdString();
    if (text.empty())
        text = "~" + Text(accessible != nullptr ? atk_object_get_name(accessible) : nullptr);
    if (control->GetId() > 0 && control->GetId() < 100)
        text += "#" + std::to_string(control->GetId());
    return text;
}

// Where the focus is: "engines:Corvane" for a tool (or just "engines" with `barsAsOne`), else the
// control as Describe says it.
std::string DescribeFocus(wxFrame* frame, bool barsAsOne = false)
{
    GtkWidget* focus = FocusedWidget(frame);
    if (focus == nullptr)
        return "(none)";
    wxWindow* owner = OwnerOf(frame, focus);
    if (owner == nullptr)
        return std::string("(") + G_OBJECT_TYPE_NAME(focus) + ")";
    if (auto* bar = dynamic_cast<wxToolBar*>(owner))
    {
        if (barsAsOne)
            return BarName(frame, bar);
        for (int pos = 0; pos < static_cast<int>(bar->GetToolsCount()); ++pos)
            if (ToolButtonAt(bar, pos) == focus)
                return BarName(frame, bar) + ":" + bar->GetToolByPos(pos)->GetShortHelp().ToStdString();
        return BarName(frame, bar) + ":?";
    }
    return Describe(owner, gtk_widget_get_accessible(focus));
}

// The stops Tab must make under `parent`, walked from the window tree rather than listed: every
// shown, enabled control that takes the focus from the keyboard, in creation order, a shown tab
// panel's controls where the panel stands, each tool bar once.
void ExpectedStops(wxFrame* frame, wxWindow* parent, std::vector<std::string>& stops)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (!child->IsShown() || !child->IsEnabled())
            continue;
        if (auto* bar = dynamic_cast<wxToolBar*>(child))
            stops.push_back(BarName(frame, bar));
        else if (dynamic_cast<wxPanel*>(child) != nullptr)
            ExpectedStops(frame, child, stops);
        else if (child->CanAcceptFocusFromKeyboard())
            stops.push_back(Describe(child, AccessibleOf(child)));
    }
}

// Whether `part` appears in `whole` in the same order, other items allowed in between.
bool InOrderWithin(const std::vector<std::string>& part, const std::vector<std::string>& whole)
{
    std::size_t at = 0;
    for (const std::string& item : whole)
        if (at < part.size() && item == part[at])
            ++at;
    return at == part.size();
}

void GiveKeyboardFocus(wxWindow* frame)
{
    gtk_window_present(GTK_WINDOW(frame->GetHandle()));
    gdk_window_focus(gtk_widget_get_window(frame->GetHandle()), GDK_CURRENT_TIME);
    EXPECT_TRUE(WaitFor([&] { return gtk_window_has_toplevel_focus(GTK_WINDOW(frame->GetHandle())) != 0; }));
    Pump(30);
}

// A real key press on the X server, then the event loop runs until the focus settles.
void Press(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator().Char(key, modifiers);
    Pump(60);
}

// Presses `key` from where the focus is until it comes back there; the stops in order, the
// first one last.
std::vector<std::string> FocusCycle(wxFrame* frame, int modifiers)
{
    const std::string start = DescribeFocus(frame, true);
    std::vector<std::string> stops;
    for (int i = 0; i < 40; ++i)
    {
        Press(WXK_TAB, modifiers);
        stops.push_back(DescribeFocus(frame, true));
        if (stops.back() == start)
            break;
    }
    return stops;
}

void SendTool(wxToolBar* bar, int id)
{
    wxCommandEvent click(wxEVT_TOOL, id);
    click.SetEventObject(bar);
    bar->ProcessWindowEvent(click);
}

// The tools of `bar` a screen reader reads as pressed.
std::vector<std::string> CheckedTools(wxToolBar* bar)
{
    std::vector<std::string> checked;
    for (int pos = 0; pos < static_cast<int>(bar->GetToolsCount()); ++pos)
        if (HasState(gtk_widget_get_accessible(ToolButtonAt(bar, pos)), ATK_STATE_CHECKED))
            checked.push_back(bar->GetToolByPos(pos)->GetShortHelp().ToStdString());
    return checked;
}

wxToolBar* TabBarOf(wxWindow* page)
{
    for (wxWindow* child : page->GetChildren())
        if (auto* bar = dynamic_cast<wxToolBar*>(child))
            return bar;
    return nullptr;
}

int ShownTab(wxWindow* page)
{
    int index = 0;
    for (wxWindow* child : page->GetChildren())
        if (dynamic_cast<wxPanel*>(child) != nullptr)
        {
            if (child->IsShown())
                return index;
            ++index;
        }
    return -1;
}

class Keyboard : public LauncherTest
{
protected:
    wxWindow* Page(int engine) const
    {
        wxWindow* const pages[] = {frame->Page(ENGINE_BRANNOX), frame->Page(ENGINE_CORVANE),
                                   frame->Page(ENGINE_HALVEX), frame->Page(ENGINE_RUSKEL)};
        return pages[engine];
    }
};

const std::vector<std::string> kLinks = {"Ostrel Engine Website", "Download the latest version",
                                         "Visit the Ostrel Engine forums", "Visit the Ostrel Engine blog"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
} // namespace

// Reading order inside each page and tab (the tab bar, the tab's controls row by row, Play), the
// tool bars as one stop each (arrows move inside): the stops walked from the window tree, and the
// controls known today among them in order.
TEST_F(Keyboard, TabAndShiftTabCycleThroughEveryControlOfTheShownTabOnce)
{
    struct Case
    {
        int engineTool;
        int tabTool;                    // 0: leave the page on its first tab
        std::vector<std::string> known; // controls known to be there, in reading order
    };
    const std::vector<std::string> brannoxHead = {"Brannox tabs"};
    const std::vector<std::string> corvaneHead = {"Corvane tabs"};
    const std::vector<std::string> tail = {"Play#19", "engines"};
    const Case cases[] = {
        {ID_TOOL_BRANNOX, 0,
         Join({brannoxHead,
               kLinks,
               {"~Game Data Path", "Browse#21", "Find...#45", "Install...#48", "God Mode#23",
                "Enable Mod0#32", "~Mod[0] Path", "Browse#22", "~Data folder status"},
               tail})},
        {ID_TOOL_BRANNOX, ID_BRANNOX_GRAPHICS_TAB,
         Join({brannoxHead,
               {"~Texture Filter#24", "VSync#25", "Bloom#26", "SmoothSky#27", "FakeBump#28", "Fullscreen#30",
                "Emulate320x200#29", "~Video Resolution#31"},
               tail})},
        {ID_TOOL_BRANNOX, ID_BRANNOX_SOUND_TAB, Join({brannoxHead, tail})},
        {ID_TOOL_CORVANE, 0,
         Join({corvaneHead,
               kLinks,
               {"~Game Data Path", "Browse#33", "Find...#46", "~Data folder status", "Install...#49"},
               tail})},
        {ID_TOOL_CORVANE, ID_CORVANE_INPUT_TAB, Join({corvaneHead, tail})},
        {ID_TOOL_HALVEX, 0, Join({kLinks, {"Play#19", "engines"}})},
    };
    BuildFrame();
    GiveKeyboardFocus(frame);
    EXPECT_EQ(DescribeFocus(frame), "engines:Brannox") << "the window's first focus";
    for (const Case& c : cases)
    {
        SendTool(frame->GetToolBar(), c.engineTool);
        if (c.tabTool != 0)
            SendTool(TabBarOf(Page(c.engineTool - ID_TOOL_BRANNOX)), c.tabTool);
        frame->GetToolBar()->SetFocus();
        Pump(30);
        ASSERT_EQ(DescribeFocus(frame, true), "engines");
        // Every control of what is shown, so controls added later are held to the rule as well.
        std::vector<std::string> forward;
        ExpectedStops(frame, Page(c.engineTool - ID_TOOL_BRANNOX), forward);
        forward.push_back("engines");
        EXPECT_TRUE(InOrderWithin(c.known, forward))
            << "engine tool " << c.engineTool << ": " << testing::PrintToString(forward);
        EXPECT_EQ(FocusCycle(frame, wxMOD_NONE), forward) << "Tab, engine tool " << c.engineTool;
        std::vector<std::string> backward(forward.rbegin() + 1, forward.rend());
        backward.push_back("engines");
        EXPECT_EQ(FocusCycle(frame, wxMOD_SHIFT), backward) << "Shift+Tab, engine tool " << c.engineTool;
        SendTool(TabBarOf(frame->Page(ENGINE_BRANNOX)), ID_BRANNOX_GAME_TAB);
        SendTool(TabBarOf(frame->Page(ENGINE_CORVANE)), ID_CORVANE_GAME_TAB);
    }
}

// Inside a tool bar the arrow keys move between the enabled tools; Enter and Space click.
TEST_F(Keyboard, KeysOnAFocusedToolDoWhatItsClickDoes)
{
    BuildFrame();
    GiveKeyboardFocus(frame);
    frame->GetToolBar()->SetFocus();
    Pump(30);
    ASSERT_EQ(DescribeFocus(frame), "engines:Brannox");
    Press(WXK_DOWN);
    EXPECT_EQ(DescribeFocus(frame), "engines:Corvane");
    Press(WXK_DOWN); // Halvex and Ruskel are disabled: nothing further
    EXPECT_EQ(DescribeFocus(frame), "engines:Corvane");
    Press(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return frame->Page(ENGINE_CORVANE)->IsShown(); }));
    EXPECT_FALSE(frame->Page(ENGINE_BRANNOX)->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Ostrel Engine Launcher - Corvane");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Setup Corvane");
    EXPECT_EQ(frame->SelectedEngine(), ENGINE_CORVANE);
    EXPECT_TRUE(WaitFor([&] { return DescribeFocus(frame) == kLinks[0]; })) << DescribeFocus(frame);

    // Into the tab bar, along it, and Space on a tab.
    Press(WXK_TAB, wxMOD_SHIFT);
    ASSERT_EQ(DescribeFocus(frame), "Corvane tabs:Game"); // entered on the shown tab, from either side
    Press(WXK_RIGHT);
    EXPECT_EQ(DescribeFocus(frame), "Corvane tabs:Graphics");
    Press(WXK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return ShownTab(frame->Page(ENGINE_CORVANE)) == 1; }));
    // The Corvane Graphics tab holds no control: the focus stays on its tab.
    EXPECT_EQ(DescribeFocus(frame), "Corvane tabs:Graphics");
    Press(WXK_LEFT);
    Press(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return ShownTab(frame->Page(ENGINE_CORVANE)) == 0; }));
    EXPECT_TRUE(WaitFor([&] { return DescribeFocus(frame) == kLinks[0]; })) << DescribeFocus(frame);

    // Brannox's Graphics tab by keys: the focus lands on its first control.
    SendTool(frame->GetToolBar(), ID_TOOL_BRANNOX);
    TabBarOf(frame->Page(ENGINE_BRANNOX))->SetFocus();
    Pump(30);
    Press(WXK_RIGHT);
    Press(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return ShownTab(frame->Page(ENGINE_BRANNOX)) == 1; }));
    EXPECT_TRUE(WaitFor([&] { return DescribeFocus(frame) == "~Texture Filter#24"; }))
        << DescribeFocus(frame);
    EXPECT_FALSE(test_support::FileExists(BrannoxSet()));
    EXPECT_FALSE(test_support::FileExists(CorvaneSet()));
}

// Each key, pressed in this order wherever the focus happens to be, does what the click does.
TEST_F(Keyboard, ShortcutsSwitchEnginesAndTabsWrappingAround)
{
    struct Case
    {
        int key;
        int modifiers;
        int engine;        // page expected on show
        int tab;           // its shown tab, -1 on a page without tabs
        const char* focus; // where the focus lands
    };
    const char* const names[] = {"Brannox", "Corvane", "Halvex", "Ruskel"};
    const Case cases[] = {
        {'2', wxMOD_CONTROL, ENGINE_CORVANE, 0, "Ostrel Engine Website"},
        {'3', wxMOD_CONTROL, ENGINE_CORVANE, 0, "Ostrel Engine Website"}, // Halvex is disabled
        {'4', wxMOD_CONTROL, ENGINE_CORVANE, 0, "Ostrel Engine Website"}, // and so is Ruskel
        {WXK_PAGEDOWN, wxMOD_CONTROL, ENGINE_CORVANE, 1, "Corvane tabs:Graphics"},
        {WXK_PAGEUP, wxMOD_CONTROL, ENGINE_CORVANE, 0, "Ostrel Engine Website"},
        {WXK_PAGEUP, wxMOD_CONTROL, ENGINE_CORVANE, 3, "Corvane tabs:Input"}, // wraps to the last
        {WXK_TAB, wxMOD_CONTROL, ENGINE_CORVANE, 0, "Ostrel Engine Website"}, // and back to the first
        {WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, ENGINE_CORVANE, 3, "Corvane tabs:Input"},
        {WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, ENGINE_CORVANE, 2, "Corvane tabs:Sound"}, // from a tool
        {'1', wxMOD_CONTROL, ENGINE_BRANNOX, 0, "Ostrel Engine Website"},
        {WXK_TAB, wxMOD_CONTROL, ENGINE_BRANNOX, 1, "~Texture Filter#24"},
        {WXK_PAGEDOWN, wxMOD_CONTROL, ENGINE_BRANNOX, 2, "Brannox tabs:Sound"}, // from a list
        {'2', wxMOD_CONTROL, ENGINE_CORVANE, 2, "Corvane tabs:Sound"},          // each page keeps its tab
        {'1', wxMOD_CONTROL, ENGINE_BRANNOX, 2, "Brannox tabs:Sound"},
    };
    BuildFrame();
    GiveKeyboardFocus(frame);
    for (const Case& c : cases)
    {
        Press(c.key, c.modifiers);
        const std::string what = std::string("after key ") + std::to_string(c.key) + " mods " +
                                 std::to_string(c.modifiers) + ", expecting " + names[c.engine];
        EXPECT_TRUE(WaitFor([&] { return Page(c.engine)->IsShown(); })) << what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Page(i)->IsShown(), i == c.engine) << what;
        EXPECT_EQ(ShownTab(Page(c.engine)), c.tab) << what;
        EXPECT_EQ(frame->GetTitle(), wxString("Ostrel Engine Launcher - ") + names[c.engine]) << what;
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxString("Setup ") + names[c.engine]) << what;
        EXPECT_EQ(frame->SelectedEngine(), c.engine) << what;
        EXPECT_TRUE(WaitFor([&] { return DescribeFocus(frame) == c.focus; }))
            << what << ": " << DescribeFocus(frame);
        // Exactly the shown engine's tool and the shown tab's tool are read as pressed.
        EXPECT_EQ(CheckedTools(frame->GetToolBar()), std::vector<std::string>{names[c.engine]}) << what;
        const char* const tabs[] = {"Game", "Graphics", "Sound", "Input"};
        if (c.tab >= 0)
        {
            EXPECT_EQ(CheckedTools(TabBarOf(Page(c.engine))), std::vector<std::string>{tabs[c.tab]}) << what;
        }
    }
    // Switching is no edit: nothing was written.
    EXPECT_FALSE(test_support::FileExists(BrannoxSet()));
    EXPECT_FALSE(test_support::FileExists(CorvaneSet()));
}

TEST_F(Keyboard, F10OpensTheFileMenu)
{
    BuildFrame();
    GiveKeyboardFocus(frame);
    GtkWidget* menu = frame->GetMenuBar()->GetMenu(0)->m_menu;
    ASSERT_FALSE(gtk_widget_get_mapped(menu));
    Press(WXK_F10);
    ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(menu) != 0; }));
    GtkWidget* selected = gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(menu));
    ASSERT_NE(selected, nullptr);
    EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(selected)), "_About...");
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(menu) == 0; }));
}

namespace
{
void ForEachControl(wxWindow* parent, const std::function<void(wxWindow*)>& visit)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (dynamic_cast<wxPanel*>(child) != nullptr)
            ForEachControl(child, visit);
        else if (child->AcceptsFocusFromKeyboard() && dynamic_cast<wxToolBar*>(child) == nullptr)
            visit(child);
    }
}
} // namespace

// What a screen reader reads for each control, from GTK's own accessibility objects.
TEST_F(Keyboard, EveryFocusableControlHasANameARoleAndItsLabel)
{
    BuildFrame();

    // No control anywhere, on any page or tab, without a name.
    int controls = 0;
    for (wxWindow* page : {static_cast<wxWindow*>(frame->Page(ENGINE_BRANNOX)),
                           static_cast<wxWindow*>(frame->Page(ENGINE_CORVANE)),
                           static_cast<wxWindow*>(frame->Page(ENGINE_HALVEX)),
                           static_cast<wxWindow*>(frame->Page(ENGINE_RUSKEL))})
        ForEachControl(page,
                       [&](wxWindow* control)
                       {
                           ++controls;
                           AtkObject* accessible = AccessibleOf(control);
                           ASSERT_NE(accessible, nullptr) << control->GetClassInfo()->GetClassName();
                           EXPECT_NE(Text(atk_object_get_name(accessible)), "")
                               << control->GetClassInfo()->GetClassName() << " #" << control->GetId();
                       });
    EXPECT_GT(controls, 0);

    struct Tool
    {
        wxToolBar* bar;
        int id;
        const char* name;
        bool current; // read as pressed: its engine or tab is the one shown
    };
    const Tool tools[] = {
        {frame->GetToolBar(), ID_TOOL_BRANNOX, "Brannox", true},
        {frame->GetToolBar(), ID_TOOL_CORVANE, "Corvane", false},
        {frame->GetToolBar(), ID_TOOL_HALVEX, "Halvex", false},
        {frame->GetToolBar(), ID_TOOL_RUSKEL, "Ruskel", false},
        {TabBarOf(frame->Page(ENGINE_BRANNOX)), ID_BRANNOX_GAME_TAB, "Game", true},
        {TabBarOf(frame->Page(ENGINE_BRANNOX)), ID_BRANNOX_GRAPHICS_TAB, "Graphics", false},
        {TabBarOf(frame->Page(ENGINE_BRANNOX)), ID_BRANNOX_SOUND_TAB, "Sound", false},
        {TabBarOf(frame->Page(ENGINE_BRANNOX)), ID_BRANNOX_INPUT_TAB, "Input", false},
        {TabBarOf(frame->Page(ENGINE_CORVANE)), ID_CORVANE_GAME_TAB, "Game", true},
        {TabBarOf(frame->Page(ENGINE_CORVANE)), ID_CORVANE_INPUT_TAB, "Input", false},
    };
    for (const Tool& tool : tools)
    {
        GtkWidget* button = ToolButtonAt(tool.bar, tool.bar->GetToolPos(tool.id));
        EXPECT_TRUE(gtk_widget_get_can_focus(button)) << tool.name;
        EXPECT_FALSE(gtk_widget_get_focus_on_click(button))
            << tool.name << ": a click must not take the focus";
        AtkObject* accessible = gtk_widget_get_accessible(button);
        EXPECT_EQ(Text(atk_object_get_name(accessible)), tool.name);
        EXPECT_EQ(RoleOf(accessible), "toggle button") << tool.name;
        EXPECT_EQ(HasState(accessible, ATK_STATE_CHECKED), tool.current) << tool.name;
    }
    // The bars themselves are named as the focus enters them.
    EXPECT_EQ(Text(atk_object_get_name(
                  gtk_widget_get_accessible(GTK_WIDGET(frame->GetToolBar()->GTKGetToolbar())))),
              "Engines");
    EXPECT_EQ(Text(atk_object_get_name(gtk_widget_get_accessible(
                  GTK_WIDGET(TabBarOf(frame->Page(ENGINE_CORVANE))->GTKGetToolbar())))),
              "Corvane tabs");

    struct Control
    {
        wxWindow* window;
        const char* name;
        const char* role;
        const char* labelledBy; // the label's text, "" when the control's own text names it alone
        const char* description;
    };
    wxWindow* const game = GetBrannoxPage()->GameTab();
    const Control kControls[] = {
        {GetBrannoxPage()->GameTab()->dataPathText, "Game Data Path", "text", "Game Data Path:", ""},
        {GetBrannoxPage()->GameTab()->modPathText, "Mod[0] Path", "text", "Mod[0] Path:", ""},
        {game->FindWindow(ID_BRANNOX_BROWSE_DATA), "Browse", "push button", "",
         "Choose the folder for Game Data Path"},
        {game->FindWindow(ID_BRANNOX_BROWSE_MOD), "Browse", "push button", "",
         "Choose the folder for Mod[0] Path"},
        {game->FindWindow(ID_BRANNOX_INSTALL_DATA), "Install...", "push button", "",
         "Install the game data for Game Data Path from an archive, disc image or folder"},
        {GetBrannoxPage()->GameTab()->godModeCheck, "God Mode", "check box", "", ""},
        {GetBrannoxPage()->GameTab()->enableMod0Check, "Enable Mod0", "check box", "", ""},
        {GetBrannoxPage()->GraphicsTab()->textureFilterList, "Texture Filter", "table",
         "Texture Filter:", ""},
        {GetBrannoxPage()->GraphicsTab()->videoResolutionList, "Video Resolution", "table",
         "Video Resolution:", ""},
        {GetBrannoxPage()->GraphicsTab()->fullscreenCheck, "Fullscreen", "check box", "", ""},
        {GetBrannoxPage()->GraphicsTab()->vsyncCheck, "VSync", "check box", "", ""},
        {GetCorvanePage()->GameTab()->dataPathText, "Game Data Path", "text", "Game Data Path:", ""},
        {GetCorvanePage()->GameTab()->FindWindow(ID_CORVANE_BROWSE_DATA), "Browse", "push button", "",
         "Choose the folder for Game Data Path"},
        {frame->Page(ENGINE_BRANNOX)->FindWindow(ID_PLAY), "Play", "push button", "", ""},
        {GetBrannoxPage()->GameTab()->dataStatus, "Data folder status", "text", "", ""},
        {GetCorvanePage()->GameTab()->dataStatus, "Data folder status", "text", "", ""},
    };
    for (const Control& c : kControls)
    {
        ASSERT_NE(c.window, nullptr) << c.name;
        AtkObject* accessible = AccessibleOf(c.window);
        ASSERT_NE(accessible, nullptr) << c.name;
        EXPECT_EQ(Text(atk_object_get_name(accessible)), c.name);
        EXPECT_EQ(RoleOf(accessible), c.role) << c.name;
        EXPECT_EQ(Text(atk_object_get_description(accessible)), c.description) << c.name;
        // No heading above a check box, and no text that merely comes before a control, labels it.
        EXPECT_EQ(RelatedNames(accessible, ATK_RELATION_LABELLED_BY),
                  *c.labelledBy != '\0' ? std::vector<std::string>{c.labelledBy} : std::vector<std::string>{})
            << c.name;
    }
    // The relation runs both ways: the label says what it labels.
    wxWindow* label = nullptr;
    for (wxWindow* child : GetCorvanePage()->GameTab()->GetChildren())
        if (child->GetLabel() == "Game Data Path:")
            label = child;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(RelatedNames(gtk_widget_get_accessible(label->GetHandle()), ATK_RELATION_LABEL_FOR),
              std::vector<std::string>{"Game Data Path"});

    // Links are read by their text.
    std::vector<std::string> links;
    for (wxWindow* child : GetBrannoxPage()->GameTab()->GetChildren())
        if (dynamic_cast<wxHyperlinkCtrl*>(child) != nullptr)
        {
            links.push_back(Text(atk_object_get_name(AccessibleOf(child))));
            EXPECT_EQ(RoleOf(AccessibleOf(child)), "push button");
        }
    EXPECT_EQ(links, kLinks);
}

// A mouse user sees nothing new: a real click on a tool switches as before and leaves the focus
// where it was, so no tool shows a focus ring or stays looking pressed.
TEST_F(Keyboard, APointerClickOnAToolLeavesTheFocusWhereItWas)
{
    BuildFrame();
    GiveKeyboardFocus(frame);
    GetBrannoxPage()->GameTab()->dataPathText->SetFocus();
    Pump(30);
    ASSERT_EQ(DescribeFocus(frame), "~Game Data Path");
    wxToolBar* tabs = TabBarOf(frame->Page(ENGINE_BRANNOX));
    ClickAt(tabs, ToolCentre(tabs, ID_BRANNOX_GRAPHICS_TAB));
    EXPECT_TRUE(WaitFor([&] { return ShownTab(frame->Page(ENGINE_BRANNOX)) == 1; }));
    Pump(100);
    EXPECT_EQ(DescribeFocus(frame, true).find("tabs"), std::string::npos) << DescribeFocus(frame);
    EXPECT_NE(DescribeFocus(frame), "~Texture Filter#24") << "only a keyboard switch moves the focus";
    ClickAt(frame->GetToolBar(), ToolCentre(frame->GetToolBar(), ID_TOOL_CORVANE));
    EXPECT_TRUE(WaitFor([&] { return frame->Page(ENGINE_CORVANE)->IsShown(); }));
    Pump(100);
    EXPECT_EQ(DescribeFocus(frame, true).find("engines"), std::string::npos) << DescribeFocus(frame);
    EXPECT_NE(DescribeFocus(frame), kLinks[0]) << "only a keyboard switch moves the focus";
}
