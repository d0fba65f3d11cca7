// GDK_BACKEND=x11 for this process when an X server is named and the user chose no backend.
#include "platform/linux/x11_backend.h"

#include <cstdlib>

void PreferX11Backend()
{
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0' && std::getenv("GDK_BACKEND") == nullptr)
        ::setenv("GDK_BACKEND", "x11", 0);
}
