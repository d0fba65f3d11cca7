// Keeps a page's full-size tab panels from taking the pointer over the page's own controls.
#pragma once

class wxWindow;

// On GTK a panel has a window of its own that takes every click over its parent's windowless
// controls beneath it, and mapping a window raises it. So each time the panel is mapped, lower
// it below its siblings: the header, Play button and tab bar then stay clickable on every tab.
void KeepBelowSiblings(wxWindow* panel);
