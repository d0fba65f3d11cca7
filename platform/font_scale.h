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
// the font resolution rather than the font size, so both count. 1 without a GTK display. On Windows
// the message font against the standard one at the desktop's resolution: the text setting alone.
double DesktopFontScale();

// The factor the launcher's pixel layout is multiplied by in the top-level window `frame`. On Linux
// DesktopFontScale() (GTK's own scale, where there is one, is applied by GTK under the layout). On
// Windows the toolkit's DPI scale of the window (its pixels are the display's) times how much larger
// than the standard the user made the text, so that one factor sizes the window, the pages, the
// controls and the tool images.
double LayoutScale(const wxWindow* frame);

// True where a control made at its default size (in either dimension) got that size from the
// toolkit already at the layout's scale, so that a fit keeps it (its best size) and scales only its
// place: on Windows, whose controls are made at the display's DPI with the message font; scaling it
// again would grow a button by the factor twice. False on Linux, whose fit scales every given size.
bool DefaultSizeAtLayoutScale();

// True when `control` keeps its natural height in a taller room, centred in it: a native one-line
// field draws its text at its top, where GTK's centres it.
bool CentredAtNaturalHeight(const wxWindow* control);

// The smallest size GTK can draw `control` in when it is `width` wide (or its minimum width, when
// that is more), whatever size it was given.
wxSize ToolkitMinimumSize(wxWindow* control, int width);

// The height that shows the whole content of a scrolled control (a list box's every row) without
// a scroll bar; 0 for other controls.
int ScrolledContentHeight(wxWindow* control);
