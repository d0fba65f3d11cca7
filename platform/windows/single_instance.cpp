// One launcher per launcher folder on Windows: a named mutex keyed on the folder's full path, owned
// by the running launcher for its life, and a message-only window of the same name, which a later
// start finds (FindWindowEx on HWND_MESSAGE) and asks to raise the launcher's window. The system
// releases the mutex and destroys the window of a launcher that ends in any way, so a claim is
// never stale.
#include "platform/windows/windows_platform.h"

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// How long a later start waits for the running launcher to answer before it starts anyway.
constexpr std::chrono::milliseconds kAnswerTimeout{3000};
constexpr LRESULT kRaised = 0x52414953; // "RAIS": the answer of a launcher that raised its window

constexpr const char* kAnswerClass = "OstrelEngineLauncherAnswer";

HANDLE claimMutex = nullptr;
std::string answerName; // the answering window's name, in the launcher that holds the claim
std::function<void()> raiseWindow;

UINT RaiseMessage()
{
    static const UINT message = RegisterWindowMessageA("OstrelEngineLauncher.Raise");
    return message;
}

std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// The folder as one key whatever road reached it: full, long names, upper case (names are
// case-insensitive on Windows).
std::string FolderKey(const std::string& folder)
{
    std::vector<char> full(MAX_PATH);
    DWORD length = GetFullPathNameA(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size())
    {
        full.resize(length + 1);
        length = GetFullPathNameA(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        return std::string();
    std::vector<char> longName(MAX_PATH);
    DWORD longLength = GetLongPathNameA(full.data(), longName.data(), static_cast<DWORD>(longName.size()));
    std::string key = longLength > 0 && longLength < longName.size()
                          ? std::string(longName.data(), longLength)
                          : std::string(full.data(), length);
    while (key.size() > 3 && (key.back() == '\\' || key.back() == '/'))
        key.pop_back();
    CharUpperBuffA(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

// Asks the launcher whose answering window is named `windowName` to raise its window; true once
// it has.
bool AskToRaise(const std::string& windowName, std::chrono::steady_clock::time_point deadline)
{
    const HWND window = FindWindowExA(HWND_MESSAGE, nullptr, kAnswerClass, windowName.c_str());
    if (window == nullptr)
        return false;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process); // the raise is this start's doing, which the user asked for
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(window, RaiseMessage(), 0, 0, SMTO_ABORTIFHUNG,
                               static_cast<UINT>(left.count() > 0 ? left.count() : 1), &answer) != 0 &&
           static_cast<LRESULT>(answer) == kRaised;
}

LRESULT CALLBACK AnswerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == RaiseMessage() && message != 0)
    {
        if (raiseWindow)
            raiseWindow();
        return kRaised;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
} // namespace

LauncherClaim WindowsPlatform::ClaimLauncherFolder(const std::string& folder)
{
    const std::string key = FolderKey(folder);
    if (key.empty())
        return LauncherClaim::Alone;
    char name[64];
    std::snprintf(name, sizeof name, "Local\\OstrelEngineLauncher-%016llx",
                  static_cast<unsigned long long>(Fnv1a(key)));
    // The window's name is the mutex's without its namespace.
    const std::string windowName = std::string(name).substr(std::string("Local\\").size());
    claimMutex = CreateMutexA(nullptr, FALSE, name);
    if (claimMutex == nullptr)
        return LauncherClaim::Alone;

    // The first launcher may still be starting and not yet answer; it is asked again until the
    // deadline. One that has ended has left the mutex abandoned, and this one takes it.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    for (;;)
    {
        const DWORD wait = WaitForSingleObject(claimMutex, 0);
        if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED)
        {
            answerName = windowName;
            return LauncherClaim::First;
        }
        if (AskToRaise(windowName, deadline))
            return LauncherClaim::RaisedOther;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Held by a launcher that does not answer: this one runs, on its own.
    CloseHandle(claimMutex);
    claimMutex = nullptr;
    return LauncherClaim::Alone;
}

void WindowsPlatform::AnswerLaterStarts(std::function<void()> raise)
{
    if (answerName.empty() || RaiseMessage() == 0)
        return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = AnswerProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kAnswerClass;
    RegisterClassA(&windowClass);
    // Set before the window exists: a later start may ask as soon as it does.
    raiseWindow = std::move(raise);
    // Message-only: never shown, never in the task bar, and no broadcast reaches it.
    const HWND window = CreateWindowExA(0, kAnswerClass, answerName.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr)
        return;
    // A later start may run at a lower integrity level (the first was started elevated).
    ChangeWindowMessageFilterEx(window, RaiseMessage(), MSGFLT_ALLOW, nullptr);
}
