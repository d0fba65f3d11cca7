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
    const double scale = FontLineHeight(current, dpi) / FontLineHeight(kStandardFont, kStandardDpi);
    return std::max(1.0, scale);
}

wxSize ToolkitMinimumSize(wxWindow* control)
{
    GtkWidget* widget = control->GetHandle();
    if (widget == nullptr)
        return wxSize(0, 0);
    // A size request (wx sets one for a given size) would count as the minimum; ask without it.
    int width = -1;
    int height = -1;
    gtk_widget_get_size_request(widget, &width, &height);
    gtk_widget_set_size_request(widget, -1, -1);
    GtkRequisition minimum;
    gtk_widget_get_preferred_size(widget, &minimum, nullptr);
    gtk_widget_set_size_request(widget, width, height);
    return wxSize(minimum.width, minimum.height);
}
