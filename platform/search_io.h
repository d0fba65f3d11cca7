// What the data search asks of the file system: folders read with the kinds of their entries and
// their identity, the file system a folder lives on, and small configuration files read safely.
// Implemented by platform/linux/search_io.cpp and platform/windows/search_io.cpp.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A folder's identity: the same folder reached by two roads (a link, a bind mount) has one key.
struct FolderKey
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator<(const FolderKey& other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
    bool operator==(const FolderKey& other) const { return device == other.device && inode == other.inode; }
};

enum class EntryKind
{
    Folder,      // a folder, or a link to one
    RegularFile, // a regular file, or a link to one
    Other,       // FIFO, socket, device, dangling link: never opened
};

struct FolderEntry
{
    std::string name;
    EntryKind kind = EntryKind::Other;
    bool link = false;
    FolderKey target; // for a link: what it leads to
};

// Pseudo file systems hold no games and some never end (proc, sysfs, cgroup...); network ones can
// hang or cost a slow link.
enum class FileSystemClass
{
    Ordinary,
    Pseudo,
    Network,
};

// Which file system class a file-system type name (as /proc/self/mountinfo gives it) falls into.
FileSystemClass ClassifyFileSystemType(const std::string& type);

// The machine's mounts, read once from /proc/self/mountinfo, so a folder on a pseudo or network
// file system is known before anything in it is touched.
class MountTable
{
public:
    MountTable() = default; // knows no mounts: ReadFolder then goes by statfs alone
    explicit MountTable(const std::string& mountinfoText);
    static MountTable OfThisProcess(); // empty when /proc/self/mountinfo cannot be read

    // The class of the mount whose mount point is exactly `path` (Ordinary when none is).
    FileSystemClass ClassOfMountPoint(const std::string& path) const;
    // The class of the file system with this device number (st_dev); false when no mount has it.
    [[nodiscard]] bool ClassOfDevice(std::uint64_t device, FileSystemClass& fileSystem) const;

private:
    std::map<std::string, FileSystemClass> mountPoints_;
    std::map<std::uint64_t, FileSystemClass> devices_;
};

enum class FolderReadResult
{
    Read,
    Unreadable,         // missing, not a folder, no permission
    ExcludedFileSystem, // on a file system of a class the caller refused; nothing was listed
};

struct FolderListing
{
    FolderKey key;
    FileSystemClass fileSystem = FileSystemClass::Ordinary;
    std::vector<FolderEntry> entries; // without "." and ".."
};

// Opens `path` as a folder (never anything else, never blocking), and lists it with each entry's
// kind; links are resolved with stat. When the folder's device differs from `parentDevice` (0 for
// none) and its file system is Pseudo, or Network with `refuseNetwork`, nothing is listed. `cancel`
// is checked before each entry: a cancelled listing is Unreadable.
FolderReadResult ReadFolder(const std::string& path, std::uint64_t parentDevice, bool refuseNetwork,
                            const MountTable& mounts, FolderListing& listing,
                            const std::atomic<bool>& cancel);

// The identity of the folder at `path` (links followed); false when it is not a folder.
[[nodiscard]] bool FolderKeyOf(const std::string& path, FolderKey& key);

// Reads a whole regular file of at most `maxSize` bytes. False (and nothing read) when the path is
// not a regular file, is larger, does not open, or `cancel` is set between two reads; special files
// are never opened.
[[nodiscard]] bool ReadSmallFile(const std::string& path, std::size_t maxSize, std::string& text,
                                 const std::atomic<bool>& cancel);

// The text of the symbolic link at `path` (as it stands, not resolved); false when it is none.
[[nodiscard]] bool ReadLinkText(const std::string& path, std::string& target);

// True when `path` is a regular file of at most `maxSize` bytes (for files a library opens itself).
[[nodiscard]] bool IsRegularFileUpTo(const std::string& path, std::uint64_t maxSize);
