// Where the launcher's catalogs are on Windows: locale\ beside the executable, as the zip and the
// build tree hold them.
#include "platform/language.h"

#include "platform/process.h"

std::vector<std::string> CatalogFolders()
{
    const std::string program = LauncherExecutableFolder();
    if (program.empty())
        return {};
    return {program + "\\locale"};
}
