// A Windows child window is not raised over its siblings when shown, so a page's tab panels never
// cover the page's own controls: nothing to do.
#pragma once

class wxWindow;

inline void KeepBelowSiblings(wxWindow*) {}
