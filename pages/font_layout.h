// Fits pages laid out in pixels for GTK's standard font to the desktop's font.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// Lays out `page` (a child of the main window) for a font `scale` times the standard one (see
// DesktopFontScale): the page's rectangle and every child's position and size are multiplied by
// `scale`, tab panels included; then each control below its best size grows to it (never shrinks).
// Where a grown control would cover a neighbour, a box larger than its best size gives up its
// spare room first; otherwise the neighbour after it (to the right, or below) moves along.
// At scale 1 a position changes only in that last case.
void FitPageToFont(wxWindow* page, double scale);

// The main window's rectangle for `scale`: the given size scaled, then kept inside `workArea`
// (moved in first, shrunk only when it cannot fit).
wxRect FitFrameToFont(const wxRect& given, double scale, const wxRect& workArea);
