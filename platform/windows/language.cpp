// Where the launcher's catalogs are on Windows: locale\ beside the executable, as the zip and the
// build tree hold them. The locale is read from the environment alone, as the toolkit's own
// controls are the system's and speak its language.
#include "platform/language.h"

#include "platform/process.h"

#include <cstdlib>

std::vector<std::string> CatalogFolders()
{
    const std::string program = LauncherExecutableFolder();
    if (program.empty())
        return {};
    return {program + "\\locale"};
}

std::string MessagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}

void FollowLanguageInToolkit(const std::string&) {}

std::vector<std::string> ToolkitCatalogFolders()
{
    return {}; // the zip brings none: the toolkit's few texts stay English
}
