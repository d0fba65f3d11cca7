// The data search's file-system reads on Linux: getdents through readdir with d_type, fstatat for
// links, the mount table from /proc/self/mountinfo, statfs types, and capped non-blocking reads.
#include "platform/search_io.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace
{
// Local FUSE file systems a game folder may well live on: a disk through ntfs-3g (fuseblk), a
// union of disks, a bind view. Every other FUSE type is taken for a network or remote one.
bool IsLocalFuse(const std::string& type)
{
    return type == "fuseblk" || type == "fuse.bindfs" || type == "fuse.mergerfs" || type == "fuse.unionfs";
}

// statfs magic numbers (linux/magic.h and the file systems' own headers), for mounts made after the
// mount table was read.
FileSystemClass ClassifyMagic(unsigned long magic)
{
    switch (magic)
    {
    case 0x9fa0:     // proc
    case 0x62656572: // sysfs
    case 0x1cd1:     // devpts
    case 0x27e0eb:   // cgroup
    case 0x63677270: // cgroup2
    case 0x64626720: // debugfs
    case 0x74726163: // tracefs
    case 0x73636673: // securityfs
    case 0x6165676c: // pstore
    case 0xcafe4a11: // bpf
    case 0x62656570: // configfs
    case 0x65735543: // fusectl
    case 0x19800202: // mqueue
    case 0x958458f6: // hugetlbfs
    case 0x42494e4d: // binfmt_misc
    case 0x0187:     // autofs: entering it mounts things
    case 0xde5e81e4: // efivarfs
    case 0x6e736673: // nsfs
        return FileSystemClass::Pseudo;
    case 0x6969:     // nfs
    case 0x517b:     // smb
    case 0xff534d42: // cifs
    case 0xfe534d42: // smb2
    case 0x65735546: // fuse (fuseblk too; the mount table tells them apart)
    case 0x73757245: // coda
    case 0x5346414f: // afs
    case 0x01021997: // 9p
    case 0x00c36400: // ceph
        return FileSystemClass::Network;
    default:
        return FileSystemClass::Ordinary;
    }
}

// mountinfo writes space, tab, newline and backslash in mount points as octal escapes.
std::string UnescapeMountPoint(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7' &&
            text[i + 2] >= '0' && text[i + 2] <= '7' && text[i + 3] >= '0' && text[i + 3] <= '7')
        {
            out +=
                static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        }
        else
            out += text[i];
    }
    return out;
}

EntryKind KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISREG(mode))
        return EntryKind::RegularFile;
    return EntryKind::Other;
}

// A regular file's descriptor, opened without blocking, or -1; anything else is never opened.
int OpenRegular(const std::string& path, struct stat& st)
{
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

FileSystemClass ClassifyFileSystemType(const std::string& type)
{
    static const char* const pseudo[] = {
        "proc",      "sysfs",       "devpts", "devtmpfs", "cgroup",     "cgroup2", "debugfs",
        "tracefs",   "securityfs",  "pstore", "bpf",      "configfs",   "fusectl", "mqueue",
        "hugetlbfs", "binfmt_misc", "autofs", "efivarfs", "rpc_pipefs", "nsfs",    "selinuxfs"};
    static const char* const network[] = {"nfs",    "nfs4",  "cifs", "smb3",  "smbfs",
                                          "ncpfs",  "afs",   "9p",   "ceph",  "glusterfs",
                                          "lustre", "davfs", "coda", "sshfs", "fuse"};
    for (const char* name : pseudo)
        if (type == name)
            return FileSystemClass::Pseudo;
    for (const char* name : network)
        if (type == name)
            return FileSystemClass::Network;
    if (type.rfind("fuse.", 0) == 0 && !IsLocalFuse(type))
        return FileSystemClass::Network;
    return FileSystemClass::Ordinary;
}

MountTable::MountTable(const std::string& mountinfoText)
{
    std::istringstream lines(mountinfoText);
    std::string line;
    while (std::getline(lines, line))
    {
        // id parent major:minor root mount-point options [optional fields...] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, field;
        if (!(fields >> id >> parent >> device >> root >> mountPoint))
            continue;
        while (fields >> field && field != "-")
        {
        }
        std::string type;
        if (field != "-" || !(fields >> type))
            continue;
        const FileSystemClass fileSystem = ClassifyFileSystemType(type);
        mountPoints_[UnescapeMountPoint(mountPoint)] = fileSystem;
        const std::size_t colon = device.find(':');
        if (colon == std::string::npos)
            continue;
        char* end = nullptr;
        const unsigned long major = std::strtoul(device.c_str(), &end, 10);
        const unsigned long minor = std::strtoul(device.c_str() + colon + 1, &end, 10);
        devices_[static_cast<std::uint64_t>(::makedev(major, minor))] = fileSystem;
    }
}

MountTable MountTable::OfThisProcess()
{
    std::string text;
    // /proc files report size 0, so this one is read by hand rather than through ReadSmallFile.
    const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return MountTable();
    char buffer[8192];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < (8u << 20))
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return MountTable(text);
}

FileSystemClass MountTable::ClassOfMountPoint(const std::string& path) const
{
    const auto it = mountPoints_.find(path);
    return it == mountPoints_.end() ? FileSystemClass::Ordinary : it->second;
}

bool MountTable::ClassOfDevice(std::uint64_t device, FileSystemClass& fileSystem) const
{
    const auto it = devices_.find(device);
    if (it == devices_.end())
        return false;
    fileSystem = it->second;
    return true;
}

FolderReadResult ReadFolder(const std::string& path, std::uint64_t parentDevice, bool refuseNetwork,
                            const MountTable& mounts, FolderListing& listing, const std::atomic<bool>& cancel)
{
    listing.entries.clear();
    auto refused = [refuseNetwork](FileSystemClass c)
    { return c == FileSystemClass::Pseudo || (refuseNetwork && c == FileSystemClass::Network); };
    // A mount point of a refused kind is not even opened: a dead network server would hang the open.
    if (refused(mounts.ClassOfMountPoint(path)))
        return FolderReadResult::ExcludedFileSystem;

    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return FolderReadResult::Unreadable;
    struct stat st;
    if (::fstat(fd, &st) != 0)
    {
        ::close(fd);
        return FolderReadResult::Unreadable;
    }
    listing.key = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    if (st.st_dev != parentDevice)
    {
        FileSystemClass fileSystem = FileSystemClass::Ordinary;
        struct statfs fs;
        if (!mounts.ClassOfDevice(listing.key.device, fileSystem) && ::fstatfs(fd, &fs) == 0)
            fileSystem = ClassifyMagic(static_cast<unsigned long>(fs.f_type));
        listing.fileSystem = fileSystem;
        if (refused(fileSystem))
        {
            ::close(fd);
            return FolderReadResult::ExcludedFileSystem;
        }
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr)
    {
        ::close(fd);
        return FolderReadResult::Unreadable;
    }
    while (const dirent* entry = ::readdir(dir))
    {
        if (cancel.load(std::memory_order_relaxed))
        {
            ::closedir(dir);
            listing.entries.clear();
            return FolderReadResult::Unreadable;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        FolderEntry item;
        item.name = name;
        switch (entry->d_type)
        {
        case DT_DIR:
            item.kind = EntryKind::Folder;
            break;
        case DT_REG:
            item.kind = EntryKind::RegularFile;
            break;
        case DT_LNK:
        case DT_UNKNOWN:
        {
            struct stat entrySt;
            if (::fstatat(fd, name, &entrySt, AT_SYMLINK_NOFOLLOW) != 0)
                break;
            item.link = S_ISLNK(entrySt.st_mode);
            if (item.link && ::fstatat(fd, name, &entrySt, 0) != 0)
                break; // dangling
            item.kind = KindOf(entrySt.st_mode);
            item.target = {static_cast<std::uint64_t>(entrySt.st_dev),
                           static_cast<std::uint64_t>(entrySt.st_ino)};
            break;
        }
        default:
            break; // FIFO, socket, device
        }
        listing.entries.push_back(std::move(item));
    }
    ::closedir(dir);
    return FolderReadResult::Read;
}

bool FolderKeyOf(const std::string& path, FolderKey& key)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    key = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return true;
}

bool ReadSmallFile(const std::string& path, std::size_t maxSize, std::string& text,
                   const std::atomic<bool>& cancel)
{
    text.clear();
    struct stat st;
    const int fd = OpenRegular(path, st);
    if (fd < 0)
        return false;
    bool ok = static_cast<std::uint64_t>(st.st_size) <= maxSize;
    // Read to the end, not to the size fstat gave: a file growing past the cap since is refused.
    char buffer[16384];
    while (ok && !cancel.load(std::memory_order_relaxed))
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
        {
            text.append(buffer, static_cast<std::size_t>(n));
            ok = text.size() <= maxSize;
        }
        else if (n < 0 && errno == EINTR)
            continue;
        else
        {
            ok = n == 0;
            break;
        }
    }
    ::close(fd);
    if (cancel.load(std::memory_order_relaxed))
        ok = false;
    if (!ok)
        text.clear();
    return ok;
}

bool IsRegularFileUpTo(const std::string& path, std::uint64_t maxSize)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<std::uint64_t>(st.st_size) <= maxSize;
}

bool ReadLinkText(const std::string& path, std::string& target)
{
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer)
        return false;
    target.assign(buffer, static_cast<std::size_t>(n));
    return true;
}
