// Where the launcher's catalogs are on Linux.
#include "platform/language.h"

#include "platform/process.h"

std::vector<std::string> CatalogFolders()
{
    // Beside the program first: the build tree (build/locale/, which `make run` and the tests use)
    // and a folder unpacked anywhere. Then the installed tree: the program is in
    // <prefix>/lib/ostrel-engine/, the catalogs in <prefix>/share/locale/ (OSTREL_LOCALE_FROM_PROGRAM,
    // set by cmake/install.cmake). A Windows build keeps its catalogs in locale\ beside the .exe.
    const std::string program = LauncherExecutableFolder();
    if (program.empty())
        return {};
    return {program + "/locale", program + "/" + OSTREL_LOCALE_FROM_PROGRAM};
}
