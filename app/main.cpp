// Program entry: choose GTK's X11 backend first, then let the toolkit create MyApp and run it.
#include "app/my_app.h"

#include "platform/linux_x11_backend.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv)
{
    PreferX11Backend(); // must precede the toolkit's start
    return wxEntry(argc, argv);
}
