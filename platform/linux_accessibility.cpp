// Accessible names and relations on GTK's ATK objects, and tool bars the keyboard reaches.
#include "platform/linux_accessibility.h"

#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/window.h>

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

void SetToolAccessibleName(wxToolBar* bar, int id, const wxString& name)
{
    if (GtkWidget* button = ToolButton(bar, bar->GetToolPos(id)))
        atk_object_set_name(gtk_widget_get_accessible(button), name.utf8_str());
}

KeyboardToolBar::KeyboardToolBar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                 long style, const wxString& name)
{
    // Made in two steps so that the toolkit's set-up already sees the AcceptsFocus() above: from
    // the base constructor it would see the base's, and block the focus from entering the bar.
    Create(parent, id, position, size, style, name);
    LetCtrlTabPass();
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

bool IsKeyboardAction(wxWindow* topLevel)
{
    if (GdkEvent* event = gtk_get_current_event())
    {
        const GdkEventType type = event->type;
        gdk_event_free(event);
        if (type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE)
            return true;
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
