// Trims the theme's padding from the launcher's own tab bars and link buttons, so that at the
// standard font they fit the room their pages give them (a 32-pixel tab bar, links 20 pixels
// apart). Colours, borders and the focus ring stay the theme's.
// Implemented by platform/linux/compact_style.cpp and platform/windows/compact_style.cpp.
#pragma once

class wxToolBar;
class wxWindow;

// Call before Realize: the tools take the trimmed style as they are laid out.
void UseCompactTabBar(wxToolBar* bar);

// For a link button made at its default size: it is resized to its trimmed best size.
void UseCompactLink(wxWindow* link);
