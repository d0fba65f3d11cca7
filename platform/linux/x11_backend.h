// Asks GTK for its X11 backend before the toolkit starts, so XWayland carries the launcher on a
// Wayland desktop and absolute placement and XRandR work.
#pragma once

void PreferX11Backend();
