// What main() does before the toolkit starts, on Linux: GTK's X11 backend, and nothing for the
// console (a program started from a terminal already writes to it).
#pragma once

#include "platform/linux/x11_backend.h"

inline void UseParentConsole() {}

inline void PrepareToolkit()
{
    PreferX11Backend();
}
