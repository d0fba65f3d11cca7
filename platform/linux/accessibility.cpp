// Accessible names and relations on GTK's ATK objects, and tool bars the keyboard reaches.
#include "platform/accessibility.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The widget that takes the focus for a window: the first focusable widget inside its handle (a
// list box is a scrolled window around a tree view), else the handle itself.
GtkWidget* InnerFocusWidget(GtkWidget* widget)
{
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
    {
        GtkWidget* inner = GTK_WIDGET(child->data);
        found = gtk_widget_get_can_focus(inner) ? inner : InnerFocusWidget(inner);
    }
    g_list_free(children);
    return found;
}

GtkWidget* FocusWidget(GtkWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    GtkWidget* inner = InnerFocusWidget(widget);
    return inner != nullptr ? inner : widget;
}

AtkObject* AccessibleOf(wxWindow* window)
{
    GtkWidget* widget = window != nullptr ? FocusWidget(window->GetHandle()) : nullptr;
    return widget != nullptr ? gtk_widget_get_accessible(widget) : nullptr;
}

GtkWidget* ToolButton(wxToolBar* bar, int pos)
{
    GtkToolItem* item = gtk_toolbar_get_nth_item(bar->GTKGetToolbar(), pos);
    if (item == nullptr || !GTK_IS_TOOL_BUTTON(item))
        return nullptr;
    return gtk_bin_get_child(GTK_BIN(item));
}

// Tool buttons read as toggle buttons carry this mark on their accessible object: kToggle, or
// kCurrent for the tool of what is shown.
enum ToolMark : std::uintptr_t
{
    kNoMark = 0,
    kToggle = 1,
    kCurrent = 2,
};

GQuark ToolMarkQuark()
{
    static const GQuark quark = g_quark_from_static_string("ostrel-tool-mark");
    return quark;
}

ToolMark MarkOf(AtkObject* accessible)
{
    return static_cast<ToolMark>(
        reinterpret_cast<std::uintptr_t>(g_object_get_qdata(G_OBJECT(accessible), ToolMarkQuark())));
}

AtkStateSet* (*buttonStates)(AtkObject*) = nullptr;

AtkStateSet* ButtonStatesWithMark(AtkObject* accessible)
{
    AtkStateSet* states = buttonStates(accessible);
    const ToolMark mark = MarkOf(accessible);
    if (mark != kNoMark)
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
    if (mark == kCurrent)
        atk_state_set_add_state(states, ATK_STATE_CHECKED);
    return states;
}

// GTK computes a button's states afresh on each query and has no way to add one from outside, so
// the button accessible class reports the mark too. Deliberate: process-wide, since the states
// belong to the class; a button without the mark reads as before (docs/design.md).
void ReadToolMarks()
{
    if (buttonStates != nullptr)
        return;
    auto* buttonClass = static_cast<AtkObjectClass*>(g_type_class_ref(GTK_TYPE_BUTTON_ACCESSIBLE));
    buttonStates = buttonClass->ref_state_set;
    buttonClass->ref_state_set = ButtonStatesWithMark;
    // Kept referenced: the class must not go while its function is ours.
}

gboolean NotifyCheckedLater(gpointer data)
{
    auto* accessible = static_cast<AtkObject*>(data);
    atk_object_notify_state_change(accessible, ATK_STATE_CHECKED, MarkOf(accessible) == kCurrent);
    g_object_unref(accessible);
    return G_SOURCE_REMOVE;
}

void SetToolMark(GtkWidget* button, ToolMark mark)
{
    AtkObject* accessible = gtk_widget_get_accessible(button);
    const ToolMark before = MarkOf(accessible);
    g_object_set_qdata(G_OBJECT(accessible), ToolMarkQuark(), reinterpret_cast<gpointer>(mark));
    if (atk_object_get_role(accessible) != ATK_ROLE_TOGGLE_BUTTON)
        atk_object_set_role(accessible, ATK_ROLE_TOGGLE_BUTTON);
    if ((before == kCurrent) == (mark == kCurrent))
        return;
    // A screen reader speaks a state change of the focused object. The focused tool of the tab
    // shown before a switch by key would be heard as "not pressed" just before the focus moves on
    // to what is shown now; told after the switch, that change is not spoken. GTK tells of a focus
    // change from an idle callback of default priority, so this one waits behind it.
    if (mark != kCurrent && gtk_widget_has_focus(button))
        g_idle_add_full(G_PRIORITY_LOW, NotifyCheckedLater, g_object_ref(accessible), nullptr);
    else
        atk_object_notify_state_change(accessible, ATK_STATE_CHECKED, mark == kCurrent);
}

// Tab into a bar lands on its current tool, as a notebook's tabs take the focus on the shown tab;
// GTK's own choice (the first tool, or the last one from Shift+Tab) is kept for a bar without a
// current tool that can take the focus.
gboolean EnterOnCurrentTool(GtkWidget* toolbar, GtkDirectionType direction, gpointer data)
{
    if (gtk_container_get_focus_child(GTK_CONTAINER(toolbar)) != nullptr ||
        (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD))
        return FALSE;
    auto* bar = static_cast<KeyboardToolBar*>(data);
    return bar->CurrentTool() != wxID_NONE && bar->FocusTool(bar->CurrentTool());
}

// An arrow along the bar tells the bar of the disabled tools it passes over or runs into (the
// toolkit skips them), then moves on as the toolkit does.
gboolean ArrowPastDisabledTools(GtkWidget* toolbar, GdkEventKey* event, gpointer data)
{
    int step = 0;
    if (event->keyval == GDK_KEY_Right || event->keyval == GDK_KEY_KP_Right)
        step = 1;
    else if (event->keyval == GDK_KEY_Left || event->keyval == GDK_KEY_KP_Left)
        step = -1;
    GtkWidget* focus = gtk_container_get_focus_child(GTK_CONTAINER(toolbar));
    if (step == 0 || focus == nullptr || !GTK_IS_TOOL_ITEM(focus))
        return FALSE;
    if (gtk_widget_get_direction(toolbar) == GTK_TEXT_DIR_RTL)
        step = -step;
    auto* bar = static_cast<KeyboardToolBar*>(data);
    const int count = gtk_toolbar_get_n_items(GTK_TOOLBAR(toolbar));
    for (int pos = gtk_toolbar_get_item_index(GTK_TOOLBAR(toolbar), GTK_TOOL_ITEM(focus)) + step;
         pos >= 0 && pos < count; pos += step)
    {
        GtkWidget* button = ToolButton(bar, pos);
        if (button == nullptr || !gtk_widget_get_visible(button))
            continue;
        if (gtk_widget_is_sensitive(button))
            break;
        bar->ArrowPastDisabledTool(bar->GetToolByPos(pos)->GetId());
    }
    return FALSE;
}

// GtkToolbar moves the focus between its tools on Ctrl+Tab; the window's Ctrl+Tab (next tab)
// must work wherever the focus is, so the bar lets those keys through to the toolkit's handler.
// Deliberate: process-wide, since a binding set belongs to the class (docs/design.md).
void LetCtrlTabPass()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto* toolbarClass = static_cast<GtkToolbarClass*>(g_type_class_ref(GTK_TYPE_TOOLBAR));
    GtkBindingSet* bindings = gtk_binding_set_by_class(toolbarClass);
    for (guint key : {GDK_KEY_Tab, GDK_KEY_KP_Tab})
    {
        gtk_binding_entry_remove(bindings, key, GDK_CONTROL_MASK);
        gtk_binding_entry_remove(bindings, key,
                                 static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
    }
    g_type_class_unref(toolbarClass);
}
} // namespace

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    if (AtkObject* accessible = AccessibleOf(window))
        atk_object_set_name(accessible, name.utf8_str());
}

wxString AccessibleName(wxWindow* window)
{
    AtkObject* accessible = AccessibleOf(window);
    const char* name = accessible != nullptr ? atk_object_get_name(accessible) : nullptr;
    return name != nullptr ? wxString::FromUTF8(name) : wxString();
}

void SetAccessibleDescription(wxWindow* window, const wxString& description)
{
    if (AtkObject* accessible = AccessibleOf(window))
        atk_object_set_description(accessible, description.utf8_str());
}

void SetLabelledBy(wxWindow* field, wxWindow* label)
{
    AtkObject* fieldAccessible = AccessibleOf(field);
    AtkObject* labelAccessible = AccessibleOf(label);
    if (fieldAccessible == nullptr || labelAccessible == nullptr)
        return;
    wxString name = label->GetLabel();
    name.Trim();
    if (name.EndsWith(":"))
        name.RemoveLast();
    // French puts a no-break space before the colon.
    while (name.EndsWith(" ") || name.EndsWith(wxString(wxUniChar(0x00A0))))
        name.RemoveLast();
    atk_object_set_name(fieldAccessible, name.utf8_str());
    atk_object_add_relationship(fieldAccessible, ATK_RELATION_LABELLED_BY, labelAccessible);
    atk_object_add_relationship(labelAccessible, ATK_RELATION_LABEL_FOR, fieldAccessible);
}

void SetDescribedBy(wxWindow* control, wxWindow* text)
{
    AtkObject* controlAccessible = AccessibleOf(control);
    AtkObject* textAccessible = AccessibleOf(text);
    if (controlAccessible == nullptr || textAccessible == nullptr)
        return;
    wxString description = text->GetLabel();
    description.Replace("\n", " ");
    atk_object_set_description(controlAccessible, description.utf8_str());
    atk_object_add_relationship(controlAccessible, ATK_RELATION_DESCRIBED_BY, textAccessible);
    atk_object_add_relationship(textAccessible, ATK_RELATION_DESCRIPTION_FOR, controlAccessible);
}

void SetToolAccessibleName(wxToolBar* bar, int id, const wxString& name)
{
    if (GtkWidget* button = ToolButton(bar, bar->GetToolPos(id)))
        atk_object_set_name(gtk_widget_get_accessible(button), name.utf8_str());
}

void SetToolBarAccessibleName(wxToolBar* bar, const wxString& name)
{
    atk_object_set_name(gtk_widget_get_accessible(GTK_WIDGET(bar->GTKGetToolbar())), name.utf8_str());
}

void SetPanelAccessibleName(wxWindow* panel, const wxString& name)
{
    AtkObject* accessible = gtk_widget_get_accessible(panel->GetHandle());
    atk_object_set_role(accessible, ATK_ROLE_PANEL);
    atk_object_set_name(accessible, name.utf8_str());
}

void SetPanelLabelledBy(wxWindow* panel, wxWindow* heading)
{
    SetPanelAccessibleName(panel, heading->GetLabel());
    AtkObject* panelAccessible = gtk_widget_get_accessible(panel->GetHandle());
    if (AtkObject* headingAccessible = AccessibleOf(heading))
    {
        atk_object_add_relationship(panelAccessible, ATK_RELATION_LABELLED_BY, headingAccessible);
        atk_object_add_relationship(headingAccessible, ATK_RELATION_LABEL_FOR, panelAccessible);
    }
}

void SetDialogRole(wxWindow* window)
{
    atk_object_set_role(gtk_widget_get_accessible(window->GetHandle()), ATK_ROLE_DIALOG);
}

namespace
{
GQuark AnnouncerQuark()
{
    static const GQuark quark = g_quark_from_static_string("ostrel-announcer");
    return quark;
}

// A screen reader takes an object with no states for one that has gone, and ignores it.
AtkStateSet* AnnouncerStates(AtkObject*)
{
    AtkStateSet* states = atk_state_set_new();
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
        atk_state_set_add_state(states, state);
    return states;
}

GType AnnouncerType()
{
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "OstrelAnnouncer", sizeof(AtkObjectClass),
        [](gpointer typeClass, gpointer) { ATK_OBJECT_CLASS(typeClass)->ref_state_set = AnnouncerStates; },
        sizeof(AtkObject), nullptr, static_cast<GTypeFlags>(0));
    return type;
}

GQuark ActiveSinceQuark()
{
    static const GQuark quark = g_quark_from_static_string("ostrel-active-since");
    return quark;
}

// The window's notification object: no widget, so nothing on screen, but a child of the window's
// accessible object, whose name a screen reader speaks as the object is shown (GTK 3 has no other
// announcement a screen reader reads).
AtkObject* AnnouncerOf(GtkWidget* window)
{
    // Kept on the widget, not on its accessible object: the announcer holds its parent, and would
    // keep it for ever.
    auto* announcer = static_cast<AtkObject*>(g_object_get_qdata(G_OBJECT(window), AnnouncerQuark()));
    if (announcer == nullptr)
    {
        announcer = ATK_OBJECT(g_object_new(AnnouncerType(), nullptr));
        atk_object_set_role(announcer, ATK_ROLE_NOTIFICATION);
        atk_object_set_parent(announcer, gtk_widget_get_accessible(window));
        g_object_set_qdata_full(G_OBJECT(window), AnnouncerQuark(), announcer, g_object_unref);
    }
    return announcer;
}

// Said a moment after it is asked for: after a focus change under way (GTK tells of one from an idle
// callback), and together with whatever else is asked for meanwhile. A screen reader cuts short what
// it is saying for each new message, so two messages in a row would lose the first.
constexpr guint kAnnounceDelayMs = 200;

// A screen reader speaks for the active window only, and drops what it is told while it is flooded
// with events: as a dialog (a folder chooser) goes, Orca 43 took well over a second to catch up with
// its going, and dropped an announcement made 0.7 s after it. An announcement waits until its
// window has been active for a while, at most about 4 s (a window that never becomes active, as
// with no window manager).
constexpr int kMostWaits = 20;
constexpr gint64 kSettleUs = 1500000;

struct PendingAnnouncement
{
    AtkObject* announcer;
    GtkWidget* window; // holds the announcer, so it outlives this
    std::string text;
    guint source = 0;
    int waits = 0;
};

bool WaitsForActiveWindow(PendingAnnouncement* pending)
{
    const auto* activeSince =
        static_cast<const gint64*>(g_object_get_qdata(G_OBJECT(pending->window), ActiveSinceQuark()));
    if (pending->waits >= kMostWaits || activeSince == nullptr)
        return false;
    if (gtk_window_is_active(GTK_WINDOW(pending->window)) &&
        g_get_monotonic_time() - *activeSince >= kSettleUs)
        return false;
    ++pending->waits;
    return true;
}

GQuark PendingQuark()
{
    static const GQuark quark = g_quark_from_static_string("ostrel-announcement");
    return quark;
}

gboolean AnnounceNow(gpointer data)
{
    auto* pending = static_cast<PendingAnnouncement*>(data);
    atk_object_set_name(pending->announcer, pending->text.c_str());
    atk_object_notify_state_change(pending->announcer, ATK_STATE_SHOWING, TRUE);
    // Dropping the data ends this pending announcement (DropPending).
    g_object_set_qdata(G_OBJECT(pending->announcer), PendingQuark(), nullptr);
    return G_SOURCE_REMOVE;
}

void DropPending(gpointer data)
{
    auto* pending = static_cast<PendingAnnouncement*>(data);
    if (pending->source != 0)
        g_source_remove(pending->source);
    delete pending;
}
} // namespace

void Announce(wxWindow* window, const wxString& text)
{
    wxWindow* topLevel = window != nullptr ? wxGetTopLevelParent(window) : nullptr;
    if (topLevel == nullptr || topLevel->GetHandle() == nullptr || text.empty())
        return;
    AtkObject* announcer = AnnouncerOf(topLevel->GetHandle());
    auto* pending =
        static_cast<PendingAnnouncement*>(g_object_get_qdata(G_OBJECT(announcer), PendingQuark()));
    if (pending != nullptr)
    {
        pending->text += " ";
        pending->text += text.utf8_string();
        return;
    }
    pending = new PendingAnnouncement{announcer, topLevel->GetHandle(), text.utf8_string()};
    // The timeout is removed with the data (an announcer going with its window), and the data with
    // the timeout's end; the source must not be removed twice.
    pending->source = g_timeout_add_full(
        G_PRIORITY_LOW, kAnnounceDelayMs,
        [](gpointer data) -> gboolean
        {
            auto* waiting = static_cast<PendingAnnouncement*>(data);
            if (WaitsForActiveWindow(waiting))
                return G_SOURCE_CONTINUE;
            waiting->source = 0;
            return AnnounceNow(data);
        },
        pending, nullptr);
    g_object_set_qdata_full(G_OBJECT(announcer), PendingQuark(), pending, DropPending);
}

namespace
{
// Keeps when `window` last became active, for WaitsForActiveWindow.
void TrackActivation(GtkWidget* window)
{
    if (g_object_get_qdata(G_OBJECT(window), ActiveSinceQuark()) != nullptr)
        return;
    g_object_set_qdata_full(G_OBJECT(window), ActiveSinceQuark(), new gint64(g_get_monotonic_time()),
                            [](gpointer data) { delete static_cast<gint64*>(data); });
    g_signal_connect(window, "notify::is-active",
                     G_CALLBACK(+[](GObject* object, GParamSpec*, gpointer)
                                {
                                    if (gtk_window_is_active(GTK_WINDOW(object)))
                                        *static_cast<gint64*>(g_object_get_qdata(
                                            object, ActiveSinceQuark())) = g_get_monotonic_time();
                                }),
                     nullptr);
}

gboolean OnWindowMapped(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    if (GTK_IS_MESSAGE_DIALOG(widget))
        if (const gchar* title = gtk_window_get_title(GTK_WINDOW(widget)))
            atk_object_set_name(gtk_widget_get_accessible(widget), title);
    if (GTK_IS_WINDOW(widget) && gtk_window_get_window_type(GTK_WINDOW(widget)) == GTK_WINDOW_TOPLEVEL)
        TrackActivation(widget);
    return TRUE; // stays for every later window
}
} // namespace

void WatchWindowsForScreenReaders()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The toolkit makes a message box's GTK dialog only as it shows it, so each is caught as it maps.
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, OnWindowMapped, nullptr, nullptr);
}

void SetStatusBarAccessibleText(wxWindow* statusBar, const wxString& text)
{
    AtkObject* accessible = gtk_widget_get_accessible(statusBar->GetHandle());
    if (atk_object_get_role(accessible) != ATK_ROLE_STATUSBAR)
        atk_object_set_role(accessible, ATK_ROLE_STATUSBAR);
    atk_object_set_name(accessible, text.utf8_str());
}

namespace
{
// Deliberate: the text interfaces below belong to GTK's classes, so they are replaced process-wide
// once; an object without our mark reads as before (docs/design.md).
GQuark OneLineQuark()
{
    static const GQuark quark = g_quark_from_static_string("ostrel-one-line");
    return quark;
}

AtkTextIface viewText; // the text view accessible's own functions

bool IsOneLine(AtkText* text, bool line)
{
    return line && g_object_get_qdata(G_OBJECT(text), OneLineQuark()) != nullptr;
}

bool IsLine(AtkTextBoundary boundary)
{
    return boundary == ATK_TEXT_BOUNDARY_LINE_START || boundary == ATK_TEXT_BOUNDARY_LINE_END;
}

gchar* WholeLine(AtkText* text, gint* start, gint* end)
{
    *start = 0;
    *end = atk_text_get_character_count(text);
    return atk_text_get_text(text, 0, *end);
}

gchar* NoLine(gint offset, gint* start, gint* end)
{
    *start = offset;
    *end = offset;
    return g_strdup("");
}

gchar* OneLineAt(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return IsOneLine(text, IsLine(boundary))
               ? WholeLine(text, start, end)
               : viewText.get_text_at_offset(text, offset, boundary, start, end);
}

gchar* OneLineBefore(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return IsOneLine(text, IsLine(boundary))
               ? NoLine(0, start, end)
               : viewText.get_text_before_offset(text, offset, boundary, start, end);
}

gchar* OneLineAfter(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return IsOneLine(text, IsLine(boundary))
               ? NoLine(atk_text_get_character_count(text), start, end)
               : viewText.get_text_after_offset(text, offset, boundary, start, end);
}

gchar* OneLineString(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    return IsOneLine(text, granularity == ATK_TEXT_GRANULARITY_LINE)
               ? WholeLine(text, start, end)
               : viewText.get_string_at_offset(text, offset, granularity, start, end);
}

void ReadOneLineTexts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    gpointer viewClass = g_type_class_ref(GTK_TYPE_TEXT_VIEW_ACCESSIBLE); // kept: its functions are ours
    auto* text = static_cast<AtkTextIface*>(g_type_interface_peek(viewClass, ATK_TYPE_TEXT));
    viewText = *text;
    text->get_text_at_offset = OneLineAt;
    text->get_text_before_offset = OneLineBefore;
    text->get_text_after_offset = OneLineAfter;
    // Without its own, ATK answers a line from the text at an offset (above).
    if (text->get_string_at_offset != nullptr)
        text->get_string_at_offset = OneLineString;
}

GQuark HeadingsQuark()
{
    static const GQuark quark = g_quark_from_static_string("ostrel-headings");
    return quark;
}

AtkTextIface cellText; // the text cell accessible's own functions

// What is said before the cell's text: its column's heading when its list has them, else nothing.
std::string HeadingOf(AtkText* text)
{
    AtkObject* list = atk_object_get_parent(ATK_OBJECT(text));
    // A cell of several renderers sits in a container cell.
    if (list != nullptr && !ATK_IS_TABLE(list))
        list = atk_object_get_parent(list);
    const auto* headings = list != nullptr ? static_cast<const std::vector<std::string>*>(
                                                 g_object_get_qdata(G_OBJECT(list), HeadingsQuark()))
                                           : nullptr;
    gint row = -1;
    gint column = -1;
    if (headings == nullptr || !ATK_IS_TABLE_CELL(text))
        return {};
    // GTK answers false for the first row's first cell though it gives its place: the place is
    // what counts.
    atk_table_cell_get_position(ATK_TABLE_CELL(text), &row, &column);
    if (column < 0 || static_cast<std::size_t>(column) >= headings->size())
        return {};
    return (*headings)[static_cast<std::size_t>(column)];
}

gchar* HeadedText(AtkText* text, gint start, gint end)
{
    const std::string heading = HeadingOf(text);
    if (heading.empty())
        return cellText.get_text(text, start, end);
    gchar* own = cellText.get_text(text, 0, cellText.get_character_count(text));
    const std::string whole = heading + (own != nullptr ? own : "");
    g_free(own);
    const gint count = static_cast<gint>(g_utf8_strlen(whole.c_str(), -1));
    if (end < 0 || end > count)
        end = count;
    start = std::clamp(start, 0, end);
    const gchar* from = g_utf8_offset_to_pointer(whole.c_str(), start);
    return g_strndup(from, static_cast<gsize>(g_utf8_offset_to_pointer(whole.c_str(), end) - from));
}

gint HeadedCount(AtkText* text)
{
    return cellText.get_character_count(text) + static_cast<gint>(g_utf8_strlen(HeadingOf(text).c_str(), -1));
}

void ReadHeadedCells()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    gpointer cellClass = g_type_class_ref(GTK_TYPE_TEXT_CELL_ACCESSIBLE); // kept: its functions are ours
    auto* text = static_cast<AtkTextIface*>(g_type_interface_peek(cellClass, ATK_TYPE_TEXT));
    cellText = *text;
    text->get_text = HeadedText;
    text->get_character_count = HeadedCount;
}
} // namespace

void ReadAsOneLine(wxWindow* text)
{
    ReadOneLineTexts();
    if (AtkObject* accessible = AccessibleOf(text))
        if (GTK_IS_TEXT_VIEW_ACCESSIBLE(accessible))
            g_object_set_qdata(G_OBJECT(accessible), OneLineQuark(), GINT_TO_POINTER(1));
}

void ReadCellsWithHeadings(wxWindow* list, const std::vector<wxString>& headings)
{
    ReadHeadedCells();
    AtkObject* accessible = AccessibleOf(list);
    if (accessible == nullptr)
        return;
    auto* kept = new std::vector<std::string>;
    for (const wxString& heading : headings)
        kept->push_back(heading.utf8_string());
    g_object_set_qdata_full(G_OBJECT(accessible), HeadingsQuark(), kept,
                            [](gpointer data) { delete static_cast<std::vector<std::string>*>(data); });
}

KeyboardToolBar::KeyboardToolBar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                 long style, const wxString& name)
{
    // Made in two steps so that the toolkit's set-up already sees the AcceptsFocus() above: from
    // the base constructor it would see the base's, and block the focus from entering the bar.
    Create(parent, id, position, size, style, name);
    LetCtrlTabPass();
    ReadToolMarks();
    g_signal_connect(GTKGetToolbar(), "focus", G_CALLBACK(EnterOnCurrentTool), this);
    g_signal_connect(GTKGetToolbar(), "key-press-event", G_CALLBACK(ArrowPastDisabledTools), this);
}

bool KeyboardToolBar::Realize()
{
    const bool laidOut = wxToolBar::Realize();
    // A tool button activates on Enter and Space once it may hold the focus; it still never
    // takes the focus from a click, as before.
    for (int pos = 0; pos < gtk_toolbar_get_n_items(GTKGetToolbar()); ++pos)
        if (GtkWidget* button = ToolButton(this, pos))
        {
            gtk_widget_set_can_focus(button, TRUE);
            gtk_widget_set_focus_on_click(button, FALSE);
            SetToolMark(button, GetToolByPos(pos)->GetId() == currentTool ? kCurrent : kToggle);
        }
    return laidOut;
}

void KeyboardToolBar::SetFocus()
{
    // The bar itself is no focus target; its first tool that can take the focus is.
    for (int pos = 0; pos < gtk_toolbar_get_n_items(GTKGetToolbar()); ++pos)
    {
        GtkWidget* button = ToolButton(this, pos);
        if (button != nullptr && gtk_widget_is_sensitive(button) && gtk_widget_get_visible(button))
        {
            gtk_widget_grab_focus(button);
            return;
        }
    }
}

bool KeyboardToolBar::FocusTool(int id)
{
    GtkWidget* button = ToolButton(this, GetToolPos(id));
    if (button == nullptr || !gtk_widget_is_sensitive(button))
        return false;
    gtk_widget_grab_focus(button);
    return gtk_widget_has_focus(button);
}

void KeyboardToolBar::SetCurrentTool(int id)
{
    currentTool = id;
    for (int pos = 0; pos < gtk_toolbar_get_n_items(GTKGetToolbar()); ++pos)
        if (GtkWidget* button = ToolButton(this, pos))
            SetToolMark(button, GetToolByPos(pos)->GetId() == id ? kCurrent : kToggle);
}

bool IsKeyboardAction(wxWindow* topLevel)
{
    if (GdkEvent* event = gtk_get_current_event())
    {
        const GdkEventType type = event->type;
        gdk_event_free(event);
        if (type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE)
            return true;
        // A click on a tool is the pointer's, even while the focus rests on a tool.
        if (type == GDK_BUTTON_PRESS || type == GDK_BUTTON_RELEASE)
            return false;
    }
    // Enter on a tool button clicks it from a timeout, after the key events.
    GtkWidget* window = topLevel != nullptr ? topLevel->GetHandle() : nullptr;
    if (window == nullptr || !GTK_IS_WINDOW(window))
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    return focus != nullptr && gtk_widget_get_ancestor(focus, GTK_TYPE_TOOLBAR) != nullptr;
}

void OpenMenu(wxMenuBar* bar, int index)
{
    GtkWidget* widget = bar != nullptr ? bar->GetHandle() : nullptr;
    if (widget != nullptr && !GTK_IS_MENU_BAR(widget) && GTK_IS_CONTAINER(widget))
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        GtkWidget* found = nullptr;
        for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
            if (GTK_IS_MENU_BAR(child->data))
                found = GTK_WIDGET(child->data);
        g_list_free(children);
        widget = found;
    }
    if (widget == nullptr || !GTK_IS_MENU_BAR(widget))
        return;
    GList* items = gtk_container_get_children(GTK_CONTAINER(widget));
    if (GList* item = g_list_nth(items, static_cast<guint>(index)))
        // What the menu's mnemonic (Alt+F) does: open it with its first item selected.
        gtk_widget_mnemonic_activate(GTK_WIDGET(item->data), FALSE);
    g_list_free(items);
}
