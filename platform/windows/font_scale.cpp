// The layout's scale on Windows: the toolkit's DPI scale times the desktop font's, the system's
// message font (the one dialogs use) against Windows' standard one, "Segoe UI" 9 points, at the
// same resolution, measured with GDI.
#include "platform/font_scale.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/window.h>

// After the toolkit's headers: windows.h defines macros over some of their names.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr const char* kStandardFont = "Segoe UI 9";
constexpr double kStandardDpi = 96.0;

int LineHeight(const LOGFONTW& description)
{
    const HDC context = CreateCompatibleDC(nullptr);
    const HFONT font = CreateFontIndirectW(&description);
    const HGDIOBJ previous = SelectObject(context, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    DeleteObject(font);
    DeleteDC(context);
    return metrics.tmHeight;
}
} // namespace

// `fontDescription` is a face name and a size in points, as "Segoe UI 9".
double FontLineHeight(const std::string& fontDescription, double dotsPerInch)
{
    const std::size_t space = fontDescription.rfind(' ');
    const std::string face = space == std::string::npos ? fontDescription : fontDescription.substr(0, space);
    const double points = space == std::string::npos ? 9.0 : std::atof(fontDescription.c_str() + space + 1);
    LOGFONTW description = {};
    description.lfHeight = -static_cast<LONG>(points * dotsPerInch / 72.0 + 0.5);
    description.lfCharSet = DEFAULT_CHARSET;
    MultiByteToWideChar(CP_ACP, 0, face.c_str(), -1, description.lfFaceName, LF_FACESIZE);
    description.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return LineHeight(description);
}

// The message font as the system gives it is at the desktop's resolution; measured against the
// standard font at the same resolution, only a larger text setting counts. Never below 1.
double DesktopFontScale()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return 1.0;
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    const double standard = FontLineHeight(kStandardFont, dpi > 0 ? dpi : kStandardDpi);
    const int current = LineHeight(metrics.lfMessageFont);
    return standard > 0 ? std::max(1.0, current / standard) : 1.0;
}

// The toolkit works in the display's pixels here (the manifest declares per-monitor DPI
// awareness); its DPI scale is the one every native control and font already follows.
double LayoutScale(const wxWindow* frame)
{
    return frame->GetDPIScaleFactor() * DesktopFontScale();
}

// A control made at wxDefaultSize takes its best size there, measured in the display's pixels.
bool DefaultSizeAtLayoutScale()
{
    return true;
}

bool CentredAtNaturalHeight(const wxWindow* control)
{
    const auto* field = dynamic_cast<const wxTextCtrl*>(control);
    return field != nullptr && field->IsSingleLine();
}

// Native controls do not reflow: their best size is their minimum at any width.
wxSize ToolkitMinimumSize(wxWindow* control, int)
{
    return control->GetBestSize();
}

int ScrolledContentHeight(wxWindow* control)
{
    auto* list = dynamic_cast<wxListBox*>(control);
    if (list == nullptr)
        return 0;
    const int rowHeight = static_cast<int>(SendMessageW(list->GetHWND(), LB_GETITEMHEIGHT, 0, 0));
    const int frame = list->GetSize().y - list->GetClientSize().y;
    return rowHeight * static_cast<int>(list->GetCount()) + frame;
}
