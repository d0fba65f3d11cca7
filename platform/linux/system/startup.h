// What main() does before the toolkit starts, on Linux: GTK's X11 backend, and nothing for the
// console (a program started from a terminal already writes to it).
#pragma once

#include "platform/linux/x11_backend.h"

#include <string>

inline bool UseParentConsole()
{
    return true;
}

// An unknown argument is refused with the usage and status 2, as command-line programs do.
constexpr bool kIgnoreUnknownArguments = false;

// Never needed: standard output is where the start put it.
inline void ShowStartupText(const std::string&) {}

inline void PrepareToolkit()
{
    PreferX11Backend();
}
