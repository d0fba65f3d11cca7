// What a user sees of a window, asked of the system from another process, for the GUI tests under
// Wine: every child control with its class, id, screen rectangle, state and text, a list box's
// rows, and a tool bar's buttons. Prints one line per thing, tab-separated:
//   window <left> <top> <width> <height> <title>
//   client <left> <top> <width> <height>      (the window's client area, on screen)
//   control <class> <id> <left> <top> <width> <height> <visible 0|1> <enabled 0|1> <text> <style, hex>
//   row <index> <text>
//   tool <index> <left> <top> <width> <height>
//   hot <index or -1>         (after a tool bar's tools: its highlighted tool)
//   status <part> <text>      (a status bar's parts, read with SB_GETTEXTW as a screen reader does)
//   focus <class> <id> <left> <top> <width> <height> <hot tool or -1> <text>
//   menu <1 when a menu has the keyboard, else 0>
//   inspect.exe <exact window title>      (exit status 1 when no such window is shown)
// With --modes instead of a title: each display mode EnumDisplaySettingsA reports for the current
// display, as "<width> x <height>   <rate>Hz", in the system's order.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

namespace
{
std::string TextOf(HWND window)
{
    // WM_GETTEXT is carried across processes for every window class; the wide one, printed as
    // UTF-8, so that a path outside ASCII reads as the tests wrote it.
    wchar_t wide[1024] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, sizeof wide / sizeof wide[0], reinterpret_cast<LPARAM>(wide),
                             SMTO_ABORTIFHUNG, 2000, &length) ||
        length >= sizeof wide / sizeof wide[0])
        length = 0;
    wide[length] = L'\0';
    char text[4096] = {};
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

void PrintRows(HWND list)
{
    // The wide messages: the launcher's lists are Unicode windows, and Wine hands the narrow
    // LB_GETTEXT of another process's Unicode list only its first letter.
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row)
    {
        wchar_t wide[512] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) <
            static_cast<LRESULT>(sizeof wide / sizeof wide[0]))
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(wide));
        char text[1024] = {};
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        std::printf("row\t%ld\t%s\n", static_cast<long>(row), text);
    }
}

// The buttons' rectangles are not carried across processes; a vertical bar stacks buttons of one
// size (TB_GETBUTTONSIZE) below its top padding, which is what the launcher's bars are.
void PrintTools(HWND bar)
{
    RECT barRect;
    GetWindowRect(bar, &barRect);
    const LRESULT count = SendMessageA(bar, TB_BUTTONCOUNT, 0, 0);
    const DWORD size = static_cast<DWORD>(SendMessageA(bar, TB_GETBUTTONSIZE, 0, 0));
    const int width = LOWORD(size);
    const int height = HIWORD(size);
    const bool vertical = (barRect.bottom - barRect.top) > (barRect.right - barRect.left);
    for (LRESULT index = 0; index < count; ++index)
    {
        const int left = vertical ? barRect.left : barRect.left + static_cast<int>(index) * width;
        const int top = vertical ? barRect.top + static_cast<int>(index) * height : barRect.top;
        std::printf("tool\t%ld\t%d\t%d\t%d\t%d\n", static_cast<long>(index), left, top, width, height);
    }
    std::printf("hot\t%ld\n", static_cast<long>(SendMessageA(bar, TB_GETHOTITEM, 0, 0)));
}

// SB_GETTEXTW writes into the caller's buffer, which must lie in the status bar's own process.
void PrintStatusParts(HWND bar)
{
    DWORD process = 0;
    GetWindowThreadProcessId(bar, &process);
    const HANDLE other =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (other == nullptr)
        return;
    constexpr SIZE_T kChars = 1024;
    void* remote = VirtualAllocEx(other, nullptr, kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
    const LRESULT parts = SendMessageW(bar, SB_GETPARTS, 0, 0);
    for (LRESULT part = 0; remote != nullptr && part < parts; ++part)
    {
        const LRESULT length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
        wchar_t wide[kChars] = {};
        SIZE_T read = 0;
        if (length < static_cast<LRESULT>(kChars))
        {
            SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote));
            ReadProcessMemory(other, remote, wide, (static_cast<SIZE_T>(length) + 1) * sizeof(wchar_t),
                              &read);
        }
        wide[kChars - 1] = L'\0';
        char text[4096] = {};
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        std::printf("status\t%ld\t%s\n", static_cast<long>(part), text);
    }
    if (remote != nullptr)
        VirtualFreeEx(other, remote, 0, MEM_RELEASE);
    CloseHandle(other);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    char className[128] = {};
    GetClassNameA(child, className, sizeof className);
    RECT rect;
    GetWindowRect(child, &rect);
    std::printf("control\t%s\t%d\t%ld\t%ld\t%ld\t%ld\t%d\t%d\t%s\t%lx\n", className, GetDlgCtrlID(child),
                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0, TextOf(child).c_str(),
                static_cast<unsigned long>(GetWindowLongW(child, GWL_STYLE)));
    if (lstrcmpiA(className, "ListBox") == 0)
        PrintRows(child);
    if (lstrcmpiA(className, TOOLBARCLASSNAMEA) == 0)
        PrintTools(child);
    if (lstrcmpiA(className, STATUSCLASSNAMEA) == 0)
        PrintStatusParts(child);
    return TRUE;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: inspect.exe <window title>\n");
        return 2;
    }
    if (std::string(argv[1]) == "--modes")
    {
        DEVMODEA mode = {};
        mode.dmSize = sizeof mode;
        for (DWORD index = 0; EnumDisplaySettingsA(nullptr, index, &mode); ++index)
            std::printf("%lu x %lu   %luHz\n", mode.dmPelsWidth, mode.dmPelsHeight, mode.dmDisplayFrequency);
        return 0;
    }
    const HWND window = FindWindowA(nullptr, argv[1]);
    if (window == nullptr || !IsWindowVisible(window))
        return 1;
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("window\t%ld\t%ld\t%ld\t%ld\t%s\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, TextOf(window).c_str());
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    std::printf("client\t%ld\t%ld\t%ld\t%ld\n", origin.x, origin.y, client.right, client.bottom);
    EnumChildWindows(window, PrintChild, 0);
    // Where the keyboard is: the focused control (and a tool bar's hot tool), and whether a menu
    // has the keyboard.
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread))
    {
        if (thread.hwndFocus != nullptr)
        {
            char className[128] = {};
            GetClassNameA(thread.hwndFocus, className, sizeof className);
            GetWindowRect(thread.hwndFocus, &rect);
            const LRESULT hot = lstrcmpiA(className, TOOLBARCLASSNAMEA) == 0
                                    ? SendMessageA(thread.hwndFocus, TB_GETHOTITEM, 0, 0)
                                    : -1;
            std::printf("focus\t%s\t%d\t%ld\t%ld\t%ld\t%ld\t%ld\t%s\n", className,
                        GetDlgCtrlID(thread.hwndFocus), rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, static_cast<long>(hot), TextOf(thread.hwndFocus).c_str());
        }
        std::printf("menu\t%d\n", (thread.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0 ? 1 : 0);
    }
    return 0;
}
