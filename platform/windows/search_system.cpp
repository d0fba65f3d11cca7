// What Windows names for the data search (platform/search_system.h): the known folders from the
// environment, the registry and the fixed drives. Every path is made the ANSI code-page path the
// settings store (a short name where needed); one that has none is "".
#include "platform/search_system.h"

#include "platform/windows/folders.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace
{
// "C:\x" or "\\server\share\x", with '/' read as '\'; "" for anything else.
std::wstring AbsoluteWindowsPath(std::wstring path)
{
    std::replace(path.begin(), path.end(), L'/', L'\\');
    const bool drive = path.size() >= 3 && std::iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\';
    const bool share = path.size() > 2 && path[0] == L'\\' && path[1] == L'\\';
    if (!drive && !share)
        return {};
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}

// The settings' form of a path from the system.
std::string StoredForm(const std::wstring& path)
{
    const std::wstring absolute = AbsoluteWindowsPath(path);
    std::string ansi;
    std::string reason;
    return !absolute.empty() && AnsiPathOf(absolute, ansi, reason) ? ansi : std::string();
}

std::wstring EnvironmentValue(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

HKEY Hive(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// A key's name as UTF-8, as the registry's names are asked for again (WideOf).
std::string Utf8Of(const std::wstring& text)
{
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}
} // namespace

std::string SystemFolderPath(SystemFolder folder)
{
    static const struct
    {
        SystemFolder folder;
        const wchar_t* variable;
    } kVariables[] = {
        {SystemFolder::Home, L"USERPROFILE"},
        {SystemFolder::Config, L"APPDATA"},
        {SystemFolder::Data, L"LOCALAPPDATA"},
        {SystemFolder::ProgramFiles, L"ProgramFiles"},
        {SystemFolder::ProgramFilesX86, L"ProgramFiles(x86)"},
        {SystemFolder::ProgramData, L"ProgramData"},
    };
    for (const auto& known : kVariables)
        if (known.folder == folder)
            return StoredForm(EnvironmentValue(known.variable));
    return {};
}

std::string SettingsPathOfUtf8(const std::string& path)
{
    return StoredForm(WideOf(path, CP_UTF8));
}

// REG_EXPAND_SZ values come expanded, as REG_SZ.
std::string RegistryPath(RegistryRoot root, const std::string& key, const std::string& value)
{
    wchar_t data[MAX_PATH * 4];
    DWORD size = sizeof(data) - sizeof(wchar_t);
    if (RegGetValueW(Hive(root), WideOf(key, CP_UTF8).c_str(), WideOf(value, CP_UTF8).c_str(), RRF_RT_REG_SZ,
                     nullptr, data, &size) != ERROR_SUCCESS)
        return {};
    return StoredForm(std::wstring(data));
}

std::vector<std::string> RegistrySubkeys(RegistryRoot root, const std::string& key, std::size_t most)
{
    std::vector<std::string> names;
    HKEY opened;
    if (RegOpenKeyExW(Hive(root), WideOf(key, CP_UTF8).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD i = 0; names.size() < most; ++i)
    {
        DWORD length = 256;
        if (RegEnumKeyExW(opened, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(Utf8Of(std::wstring(name, length)));
    }
    RegCloseKey(opened);
    return names;
}

std::vector<std::string> FixedDrives()
{
    std::vector<std::string> drives;
    const DWORD letters = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if ((letters & (1u << i)) != 0)
        {
            const std::string root = {static_cast<char>('A' + i), ':', '\\'};
            if (GetDriveTypeA(root.c_str()) == DRIVE_FIXED)
                drives.push_back(root);
        }
    return drives;
}
