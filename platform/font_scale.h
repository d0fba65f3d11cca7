// How much larger the desktop's font is than the one the launcher's pixel layout was drawn for.
// Implemented by platform/linux/font_scale.cpp and platform/windows/font_scale.cpp.
#pragma once

#include <wx/gdicmn.h>

#include <string>

class wxWindow;

// The height of one line of `fontDescription` (a Pango description such as "Sans 10") at
// `dotsPerInch`, in pixels, unrounded.
double FontLineHeight(const std::string& fontDescription, double dotsPerInch);

// The desktop font's line height (GTK's gtk-font-name at the screen's font resolution) over
// that of GTK's standard font, "Sans 10" at 96 dpi; never below 1. A large-text setting raises
// the font resolution rather than the font size, so both count. 1 without a GTK display.
double DesktopFontScale();

// The smallest size GTK can draw `control` in when it is `width` wide (or its minimum width, when
// that is more), whatever size it was given.
wxSize ToolkitMinimumSize(wxWindow* control, int width);

// The height that shows the whole content of a scrolled control (a list box's every row) without
// a scroll bar; 0 for other controls.
int ScrolledContentHeight(wxWindow* control);
