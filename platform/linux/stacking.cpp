// Lowers a tab panel's GDK window each time GTK maps it.
#include "platform/linux/stacking.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace
{
void LowerOnMap(GtkWidget* widget, gpointer)
{
    if (GdkWindow* window = gtk_widget_get_window(widget))
        gdk_window_lower(window);
}
} // namespace

void KeepBelowSiblings(wxWindow* panel)
{
    GtkWidget* widget = panel->GetHandle();
    if (widget == nullptr)
        return;
    // After the default handler: mapping shows the window, and showing raises it.
    g_signal_connect_after(widget, "map", G_CALLBACK(LowerOnMap), nullptr);
    if (gtk_widget_get_mapped(widget))
        LowerOnMap(widget, nullptr);
}
