// The console a GUI program does not have: when started from one, --help, --version and the
// standard-output lines are written there; without one, --help and --version show in a box.
#include "system/startup.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace
{
// A handle the parent gave (a file or pipe when redirected) is written to as it is.
bool Usable(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
} // namespace

bool UseParentConsole()
{
    const bool output = Usable(STD_OUTPUT_HANDLE);
    const bool errors = Usable(STD_ERROR_HANDLE);
    if (output && errors)
        return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return output;
    if (!output)
        std::freopen("CONOUT$", "w", stdout);
    if (!errors)
        std::freopen("CONOUT$", "w", stderr);
    return true;
}

void ShowStartupText(const std::string& utf8Text)
{
    std::string shown = utf8Text;
    while (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    const int size = MultiByteToWideChar(CP_UTF8, 0, shown.c_str(), -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, shown.c_str(), -1, text.data(), size);
    MessageBoxW(nullptr, text.c_str(), L"Ostrel Engine Launcher", MB_OK | MB_ICONINFORMATION);
}
