// The console a GUI program does not have: when started from one, --help, --version and the
// standard-output lines are written there.
#include "system/startup.h"

#include <windows.h>

#include <cstdio>

namespace
{
// A handle the parent gave (a file or pipe when redirected) is written to as it is.
bool Usable(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
} // namespace

void UseParentConsole()
{
    const bool output = Usable(STD_OUTPUT_HANDLE);
    const bool errors = Usable(STD_ERROR_HANDLE);
    if ((output && errors) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output)
        std::freopen("CONOUT$", "w", stdout);
    if (!errors)
        std::freopen("CONOUT$", "w", stderr);
}
