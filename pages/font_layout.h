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
// Each window's rectangle before its first fit is kept with it, so fitting a page again lays it out
// from the given rectangles: the result is the same as if every control had been there at first.
void FitPageToFont(wxWindow* page, double scale);

// Styles the first checked check box among `window`'s descendants, which loads the toolkit's check
// mark (FitPageToFont measures check boxes unchecked, so that making a page does not load it); a
// box shown later is drawn without that wait. False when no check box there is checked.
bool LoadCheckMark(wxWindow* window);

// Fits `page` again at the scale of its first fit, after controls were added to it (a tab panel
// built on first need); does nothing to a page never fitted.
void RefitPageToFont(wxWindow* page);

// The size the toolkit gave `control` when it was made at its default size, in the layout's pixels
// (those FitPageToFont scales), for placing a neighbour beside it while a page is made: where the
// toolkit sized it at the layout's scale already (DefaultSizeAtLayoutScale), divided by its window's
// LayoutScale; elsewhere as it is.
wxSize MadeSizeInLayoutPixels(wxWindow* control);

// The main window's rectangle for `scale`: the given size scaled, then kept inside `workArea`
// (moved in first, shrunk only when it cannot fit).
wxRect FitFrameToFont(const wxRect& given, double scale, const wxRect& workArea);
