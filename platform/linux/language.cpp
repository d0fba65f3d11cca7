// Where the launcher's catalogs are on Linux, the C library's locale, and GTK's texts in the
// launcher's language.
#include "platform/language.h"

#include "platform/path_text.h"
#include "platform/process.h"

#include <wx/stdpaths.h>

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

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

std::string MessagesLocale()
{
    // setlocale(LC_ALL, "") fails whole when one category names a locale that is not installed,
    // and gettext then works in C; newlocale tries the same without changing the process's locale.
    locale_t all = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (all == static_cast<locale_t>(nullptr))
        return "C";
    const char* name = nl_langinfo_l(_NL_LOCALE_NAME(LC_MESSAGES), all);
    std::string messages = name != nullptr && *name != '\0' ? name : "C";
    freelocale(all);
    return messages;
}

void FollowLanguageInToolkit(const std::string& language)
{
    // The toolkit keeps GTK from setting the locale, so GTK's gettext works in C: English. Only
    // LC_MESSAGES changes (numbers, dates and character handling stay as they were), and LANGUAGE
    // names the launcher's language, so GTK takes the same one even where the user lists first a
    // language GTK has and the launcher has not. process.cpp gives the engines LANGUAGE as it was.
    if (language.empty())
    {
        setlocale(LC_MESSAGES, "C");
        return;
    }
    if (setlocale(LC_MESSAGES, "") != nullptr)
        setenv("LANGUAGE", language.c_str(), 1);
}

std::vector<std::string> ToolkitCatalogFolders()
{
    // Where the toolkit looks itself: its installation's share/locale.
    return {FolderToBytes(wxStandardPaths::Get().GetInstallPrefix() + "/share/locale")};
}
