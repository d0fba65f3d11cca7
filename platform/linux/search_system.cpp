// What Linux names for the data search (platform/search_system.h): the home and the XDG base
// folders. It has no registry and no drive letters.
#include "platform/search_system.h"

#include <cstdlib>

namespace
{
// A variable holding an absolute path, or "".
std::string EnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string Home()
{
    std::string home = EnvironmentFolder("HOME");
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

// $variable, or `fallback` below the home when it is unset or not absolute (and there is a home).
std::string BaseFolder(const char* variable, const char* fallback)
{
    const std::string folder = EnvironmentFolder(variable);
    if (!folder.empty())
        return folder;
    const std::string home = Home();
    return home.empty() ? std::string() : home + (home == "/" ? "" : "/") + fallback;
}
} // namespace

std::string SystemFolderPath(SystemFolder folder)
{
    switch (folder)
    {
    case SystemFolder::Home:
        return Home();
    case SystemFolder::Config:
        return BaseFolder("XDG_CONFIG_HOME", ".config");
    case SystemFolder::Data:
        return BaseFolder("XDG_DATA_HOME", ".local/share");
    case SystemFolder::ProgramFiles:
    case SystemFolder::ProgramFilesX86:
    case SystemFolder::ProgramData:
        break;
    }
    return {};
}

std::string SettingsPathOfUtf8(const std::string& path)
{
    return !path.empty() && path[0] == '/' ? path : std::string();
}

std::string RegistryPath(RegistryRoot, const std::string&, const std::string&)
{
    return {};
}

std::vector<std::string> RegistrySubkeys(RegistryRoot, const std::string&, std::size_t)
{
    return {};
}

std::vector<std::string> FixedDrives()
{
    return {};
}
