// The compact style as GTK CSS, matched only through a class the launcher adds to its own widgets.
#include "platform/compact_style.h"

#include <gtk/gtk.h>
#include <wx/toolbar.h>
#include <wx/window.h>

namespace
{
// Deliberate: one screen-wide provider whose selectors name only our classes; a provider added to
// a widget's own style context would not reach the tool buttons inside the bar.
constexpr const char* kCss = ".ostrel-tabs { padding: 0; }\n"
                             ".ostrel-tabs button { padding-top: 2px; padding-bottom: 2px; }\n"
                             "button.ostrel-link { padding-top: 1px; padding-bottom: 1px; min-height: 0; }\n";

void AddClass(GtkWidget* widget, const char* name)
{
    static bool installed = false;
    if (!installed)
    {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, kCss, -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(provider);
        installed = true;
    }
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), name);
}
} // namespace

void UseCompactTabBar(wxToolBar* bar)
{
    AddClass(GTK_WIDGET(bar->GTKGetToolbar()), "ostrel-tabs");
}

void UseCompactLink(wxWindow* link)
{
    AddClass(link->GetHandle(), "ostrel-link");
    link->InvalidateBestSize();
    link->SetSize(link->GetBestSize());
}
