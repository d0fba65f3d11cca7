// The desktop font's scale against GTK's standard font, measured with Pango.
#include "platform/font_scale.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <wx/window.h>

#include <algorithm>

namespace
{
constexpr const char* kStandardFont = "Sans 10"; // GTK's own default for gtk-font-name
constexpr double kStandardDpi = 96.0;
} // namespace

double FontLineHeight(const std::string& fontDescription, double dotsPerInch)
{
    // A context of its own: the resolution is set here, not taken from a screen.
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_context_set_resolution(context, dotsPerInch);
    PangoFontDescription* description = pango_font_description_from_string(fontDescription.c_str());
    PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
    const int height = pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics);
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    g_object_unref(context);
    return static_cast<double>(height) / PANGO_SCALE;
}

double DesktopFontScale()
{
    GdkScreen* screen = gdk_screen_get_default();
    GtkSettings* settings = screen != nullptr ? gtk_settings_get_for_screen(screen) : nullptr;
    if (settings == nullptr)
        return 1.0;
    gchar* fontName = nullptr;
    g_object_get(settings, "gtk-font-name", &fontName, nullptr);
    const std::string current = fontName != nullptr ? fontName : kStandardFont;
    g_free(fontName);
    // -1 when no resolution is set: GDK then draws at 96 dpi.
    const double resolution = gdk_screen_get_resolution(screen);
    const double dpi = resolution > 0 ? resolution : kStandardDpi;
    if (current == kStandardFont && dpi == kStandardDpi)
        return 1.0; // the standard itself: nothing to measure
    const double scale = FontLineHeight(current, dpi) / FontLineHeight(kStandardFont, kStandardDpi);
    return std::max(1.0, scale);
}

wxSize ToolkitMinimumSize(wxWindow* control, int width)
{
    GtkWidget* widget = control->GetHandle();
    if (widget == nullptr)
        return wxSize(0, 0);
    // A size request (wx sets one for a given size) would count as the minimum; ask without it.
    int requestedWidth = -1;
    int requestedHeight = -1;
    gtk_widget_get_size_request(widget, &requestedWidth, &requestedHeight);
    gtk_widget_set_size_request(widget, -1, -1);
    int minimumWidth = 0;
    gtk_widget_get_preferred_width(widget, &minimumWidth, nullptr);
    // Labels wrap (wx turns wrapping on), so their height depends on the width they get.
    int minimumHeight = 0;
    gtk_widget_get_preferred_height_for_width(widget, std::max(width, minimumWidth), &minimumHeight, nullptr);
    gtk_widget_set_size_request(widget, requestedWidth, requestedHeight);
    return wxSize(minimumWidth, minimumHeight);
}

int ScrolledContentHeight(wxWindow* control)
{
    GtkWidget* widget = control->GetHandle();
    if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget))
        return 0;
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(widget));
    if (content == nullptr)
        return 0;
    int natural = 0;
    gtk_widget_get_preferred_height(content, nullptr, &natural);
    // The scrolled window's frame: one pixel above and below.
    return natural + 2;
}

double LayoutScale(const wxWindow*)
{
    return DesktopFontScale();
}

bool DefaultSizeAtLayoutScale()
{
    return false;
}

bool CentredAtNaturalHeight(const wxWindow*)
{
    return false;
}
