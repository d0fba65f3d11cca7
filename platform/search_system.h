// What the data search asks of the system besides its files (search_io.h): the folders the system
// names, the registry, the fixed drives, and a path from a store's file in the settings' own form.
// Implemented by platform/linux/search_system.cpp and platform/windows/search_system.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class SystemFolder
{
    Home,            // Linux: $HOME. Windows: %USERPROFILE%.
    Config,          // $XDG_CONFIG_HOME, or ~/.config. %APPDATA% (Roaming).
    Data,            // $XDG_DATA_HOME, or ~/.local/share. %LOCALAPPDATA%.
    ProgramFiles,    // Windows alone: %ProgramFiles%.
    ProgramFilesX86, // %ProgramFiles(x86)%.
    ProgramData,     // %ProgramData%.
};

// The folder in the settings' form; "" when this system has none, or it is unset or not absolute.
std::string SystemFolderPath(SystemFolder folder);

// A path as a store's file writes it (UTF-8) in the settings' own form, or "" when it is not absolute
// or the settings cannot hold it. Linux: the path itself. Windows: '\' for '/', no separator at the
// end, in the ANSI code page (by its short name where the code page lacks a character of it).
std::string SettingsPathOfUtf8(const std::string& path);

enum class RegistryRoot
{
    CurrentUser,
    LocalMachine,
};

// The path a string value of the registry holds (expanded, in the settings' form); "" when there
// is none. Linux has no registry: always "".
std::string RegistryPath(RegistryRoot root, const std::string& key, const std::string& value);

// The names of the subkeys of `key`, the first `most` of them. None on Linux.
std::vector<std::string> RegistrySubkeys(RegistryRoot root, const std::string& key, std::size_t most);

// The root folders of the fixed drives ("C:\"), in letter order. None on Linux, which has no drives
// of its own to search: its places are the home's.
std::vector<std::string> FixedDrives();
