// The Windows build does not install game data yet (kInstallOnThisSystem): the writes under a
// destination without following reparse points are still to be built, so nothing is written here.
#include "platform/install_target.h"

#include "platform/language.h"

#include <windows.h>

std::unique_ptr<InstallTarget> OpenInstallTarget(const std::string&, std::string& reason)
{
    reason = Utf8(Translate("Installing game data is not available on Windows yet."));
    return nullptr;
}

bool FolderIsEmptyOrMissing(const std::string& folder)
{
    WIN32_FIND_DATAA entry;
    HANDLE listing = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_PATH_NOT_FOUND || GetLastError() == ERROR_FILE_NOT_FOUND;
    bool empty = true;
    do
    {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..")
        {
            empty = false;
            break;
        }
    } while (FindNextFileA(listing, &entry));
    FindClose(listing);
    return empty;
}

bool FreeBytesAt(const std::string& folder, std::uint64_t& freeBytes)
{
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr))
        return false;
    freeBytes = available.QuadPart;
    return true;
}
