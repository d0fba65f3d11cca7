// The engine start on Windows: CreateProcess with the bare name as the whole command line and no
// application name, so that Windows' own search order applies, in the launcher's current directory
// and environment; then the launcher's end.
#include "platform/process.h"

#include "platform/language.h"
#include "platform/windows/windows_platform.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

namespace
{
std::string InFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    const char last = folder.back();
    return last == '\\' || last == '/' ? folder + name : folder + '\\' + name;
}

// The folder GetSystemDirectoryA or GetWindowsDirectoryA gives; empty when it fails.
std::string SystemFolder(UINT (*get)(char*, UINT))
{
    char buffer[MAX_PATH];
    const UINT length = get(buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : std::string();
}

UINT WindowsFolder(char* buffer, UINT size)
{
    return GetWindowsDirectoryA(buffer, size);
}

UINT SystemFolder32(char* buffer, UINT size)
{
    return GetSystemDirectoryA(buffer, size);
}

bool IsFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
} // namespace

std::string LauncherExecutableFolder()
{
    std::vector<char> buffer(MAX_PATH);
    for (;;)
    {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return std::string();
        if (length < buffer.size())
        {
            const std::string exe(buffer.data(), length);
            const std::size_t separator = exe.find_last_of("\\/");
            return separator == std::string::npos ? std::string() : exe.substr(0, separator);
        }
        buffer.resize(buffer.size() * 2);
    }
}

EngineLookup LookUpEngine(const std::string& bareName, const std::string& launcherFolder)
{
    // CreateProcess's order for a command line without a path and with an extension, handed to
    // SearchPathA whole: its own default order puts the current directory after the system folders.
    std::vector<std::string> folders;
    if (!launcherFolder.empty())
        folders.push_back(launcherFolder);
    folders.push_back(".");
    if (const std::string system32 = SystemFolder(SystemFolder32); !system32.empty())
        folders.push_back(system32);
    if (const std::string windows = SystemFolder(WindowsFolder); !windows.empty())
    {
        folders.push_back(windows + "\\System");
        folders.push_back(windows);
    }
    EngineLookup lookup;
    std::string searchPath;
    for (const std::string& folder : folders)
    {
        lookup.placesTried.push_back(InFolder(folder, bareName));
        searchPath += folder + ';';
    }
    // PATH's folders, split by SearchPathA itself.
    lookup.placesTried.push_back(InFolder("%PATH%", bareName));
    if (const char* path = std::getenv("PATH"))
        searchPath += path;

    std::vector<char> found(MAX_PATH);
    for (;;)
    {
        const DWORD length = SearchPathA(searchPath.c_str(), bareName.c_str(), nullptr,
                                         static_cast<DWORD>(found.size()), found.data(), nullptr);
        if (length == 0)
            break;
        if (length < found.size())
        {
            // SearchPathA also finds folders of that name; only a file can be started.
            const std::string path(found.data(), length);
            if (IsFile(path))
            {
                lookup.path = path;
                return lookup;
            }
            break;
        }
        found.resize(length + 1);
    }
    lookup.reason = Utf8(
        Translate("not found in the launcher folder, the current directory, the system folders or PATH"));
    return lookup;
}

// CreateProcess looks the name up itself at the start, with the system's own search order.
bool WindowsPlatform::FindEngine(const std::string& bareName, std::string& found, std::string&)
{
    found = bareName;
    return true;
}

bool WindowsPlatform::StartEngine(const std::string& bareName, const std::string&, std::string& reason)
{
    // The name is the whole command line (CreateProcess may write into it); no handles are
    // inherited, and the current directory and environment are the launcher's.
    std::vector<char> commandLine(bareName.begin(), bareName.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
    {
        reason = SystemErrorText(GetLastError());
        return false;
    }
    // Not waited for: the launcher ends right after a start.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
