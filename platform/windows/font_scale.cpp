// The desktop font's scale on Windows: the system's message font (the one dialogs use) against
// Windows' standard one, "Segoe UI" 9 points at 96 DPI, measured with GDI.
#include "platform/font_scale.h"

#include <wx/listbox.h>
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

// The message font as the system gives it is already at the desktop's resolution, so both a
// larger font and a higher DPI count. Never below 1.
double DesktopFontScale()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return 1.0;
    const double standard = FontLineHeight(kStandardFont, kStandardDpi);
    const int current = LineHeight(metrics.lfMessageFont);
    return standard > 0 ? std::max(1.0, current / standard) : 1.0;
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
