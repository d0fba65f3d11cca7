// The data search's file-system access on Windows. Paths are in the ANSI code page, as the settings
// files store them and the engines open them: an entry whose name the code page cannot hold is
// listed by its short (8.3) name, and left out when it has none, as Browse refuses such a folder.
#include "platform/lutris_db.h"
#include "platform/search_io.h"
#include "platform/windows/folders.h"

#include <windows.h>

#include <algorithm>

namespace
{
std::wstring Wide(const std::string& ansi)
{
    return WideOf(ansi, CP_ACP);
}

// A name in the code page exactly (no best-fit look-alikes), or false.
bool ExactAnsi(const wchar_t* name, std::string& ansi)
{
    BOOL usedDefault = FALSE;
    const int size =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, -1, nullptr, 0, nullptr, &usedDefault);
    if (size <= 1 || usedDefault)
        return false;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, -1, bytes.data(), size, nullptr, &usedDefault);
    bytes.pop_back();
    if (usedDefault || Wide(bytes) != name)
        return false;
    ansi = std::move(bytes);
    return true;
}

// Volume serial and file index: the same folder reached through a junction has one key.
bool KeyOfWide(const std::wstring& path, FolderKey& key, bool& remote)
{
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(handle, &info) != 0 &&
                    (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CloseHandle(handle);
    if (!ok)
        return false;
    // 0 stands for "no parent" in ReadFolder: a volume whose serial is 0 is kept apart from it.
    key.device = static_cast<std::uint64_t>(info.dwVolumeSerialNumber) + 1;
    key.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    wchar_t volume[MAX_PATH];
    remote = (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') ||
             (GetVolumePathNameW(path.c_str(), volume, MAX_PATH) && GetDriveTypeW(volume) == DRIVE_REMOTE);
    return true;
}
} // namespace

FileSystemClass ClassifyFileSystemType(const std::string&)
{
    return FileSystemClass::Ordinary;
}

// Windows has no mount table to read: a network drive is known by its drive type (KeyOfWide).
MountTable::MountTable(const std::string&) {}

MountTable MountTable::OfThisProcess()
{
    return MountTable();
}

FileSystemClass MountTable::ClassOfMountPoint(const std::string&) const
{
    return FileSystemClass::Ordinary;
}

bool MountTable::ClassOfDevice(std::uint64_t, FileSystemClass&) const
{
    return false;
}

FolderReadResult ReadFolder(const std::string& path, std::uint64_t parentDevice, bool refuseNetwork,
                            const MountTable&, FolderListing& listing, const std::atomic<bool>& cancel)
{
    listing = FolderListing();
    const std::wstring folder = Wide(path);
    bool remote = false;
    if (folder.empty() || !KeyOfWide(folder, listing.key, remote))
        return FolderReadResult::Unreadable;
    listing.fileSystem = remote ? FileSystemClass::Network : FileSystemClass::Ordinary;
    if (remote && refuseNetwork && listing.key.device != parentDevice)
        return FolderReadResult::ExcludedFileSystem;

    const std::wstring pattern = folder + (folder.back() == L'\\' || folder.back() == L'/' ? L"*" : L"\\*");
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return FolderReadResult::Unreadable;
    bool cancelled = false;
    do
    {
        if (cancel.load(std::memory_order_relaxed))
        {
            cancelled = true;
            break;
        }
        if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0)
            continue;
        FolderEntry entry;
        if (!ExactAnsi(found.cFileName, entry.name) &&
            (found.cAlternateFileName[0] == L'\0' || !ExactAnsi(found.cAlternateFileName, entry.name)))
            continue;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.kind = isFolder ? EntryKind::Folder : EntryKind::RegularFile;
        // A junction or a folder link: its target's identity, so the walk can tell it was there.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        {
            bool targetRemote = false;
            entry.link = true;
            const std::wstring child = Wide(path + (path.back() == '\\' ? "" : "\\") + entry.name);
            if (!isFolder || !KeyOfWide(child, entry.target, targetRemote))
                entry.kind = EntryKind::Other;
        }
        listing.entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return cancelled ? FolderReadResult::Unreadable : FolderReadResult::Read;
}

bool FolderKeyOf(const std::string& path, FolderKey& key)
{
    bool remote = false;
    const std::wstring folder = Wide(path);
    return !folder.empty() && KeyOfWide(folder, key, remote);
}

// In 16 KiB steps, as on Linux, so that a cancel is seen between them.
bool ReadSmallFile(const std::string& path, std::size_t maxSize, std::string& text,
                   const std::atomic<bool>& cancel)
{
    text.clear();
    const std::wstring wide = Wide(path);
    if (wide.empty())
        return false;
    const HANDLE file =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
              static_cast<unsigned long long>(size.QuadPart) <= maxSize;
    std::string bytes;
    if (ok)
    {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        std::size_t done = 0;
        while (ok && done < bytes.size())
        {
            DWORD read = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 16u << 10));
            ok = !cancel.load(std::memory_order_relaxed) &&
                 ReadFile(file, bytes.data() + done, chunk, &read, nullptr) && read > 0;
            done += read;
        }
    }
    CloseHandle(file);
    if (!ok)
        return false;
    text = std::move(bytes);
    return true;
}

bool IsRegularFileUpTo(const std::string& path, std::uint64_t maxSize)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    const std::wstring wide = Wide(path);
    if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return false;
    return ((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) <= maxSize;
}

// Lutris and Wine prefixes are Linux's: nothing of theirs is read on Windows.
bool ReadLutrisGameFolders(const std::string&, std::vector<std::string>&, const std::atomic<bool>&)
{
    return false;
}

std::string ReadOnlySqliteUri(const std::string& path, bool immutable)
{
    return "file:" + path + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

bool ReadLinkText(const std::string&, std::string&)
{
    return false;
}
