// Atomic save: write a temporary of this save's own beside the file, fsync, rename it over the
// file, fsync the folder. Everything after the folder is opened goes through that folder's
// descriptor, so what was checked is what is written.
#include "platform/linux/linux_platform.h"
#include "platform/language.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 8;

// Links followed at most, as the kernel's own limit for a path.
constexpr int kMostLinks = 40;

bool Fail(std::string& reason)
{
    reason = std::strerror(errno);
    return false;
}

bool RefuseLink(std::string& reason)
{
    reason = Utf8(Translate("it is a link to a file of another user"));
    return false;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class Descriptor
{
public:
    explicit Descriptor(int opened = -1) : fd(opened) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    int Release()
    {
        const int result = fd;
        fd = -1;
        return result;
    }
    void Reset(int to = -1)
    {
        if (fd >= 0)
            ::close(fd);
        fd = to;
    }

private:
    int fd;
};

bool OwnedByUs(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
}

// Opens the folder a save writes into, `from` the folder `at` (AT_FDCWD for the current one). A
// folder reached through a link of its last name is used only when the link and the folder are
// the user's own. Returns -1 with errno set, or -2 for a refused link.
int OpenFolder(int at, const std::string& folder)
{
    const int fd = ::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || (errno != ENOTDIR && errno != ELOOP))
        return fd;
    const Descriptor link(::openat(at, folder.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (link.Get() < 0 || ::fstat(link.Get(), &st) != 0)
        return -1;
    if (!S_ISLNK(st.st_mode))
    {
        errno = ENOTDIR;
        return -1;
    }
    if (st.st_uid != ::geteuid())
        return -2;
    Descriptor followed(::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (followed.Get() < 0)
        return errno == ENOENT ? -2 : -1;
    if (!OwnedByUs(followed.Get()))
        return -2;
    return followed.Release();
}

// Where a save puts its file: the folder that holds it and its name there.
struct Place
{
    Descriptor folder;
    std::string name;
    bool replacing = false;
    struct stat old
    {
    };
};

// Finds the file a save replaces. A link is followed only while the link, the folder it sits in,
// the folder it leads to and the file at its end all belong to the user running the launcher; a
// link that leads nowhere is not followed either. Each step is checked on what was opened
// (O_NOFOLLOW, fstat), never on a name looked up again.
bool FindPlace(const std::string& path, Place& place, std::string& reason)
{
    int folder = OpenFolder(AT_FDCWD, FolderOf(path));
    if (folder == -2)
        return RefuseLink(reason);
    if (folder < 0)
        return Fail(reason);
    place.folder.Reset(folder);
    place.name = NameOf(path);

    bool followed = false;
    for (int links = 0;; ++links)
    {
        struct stat st;
        if (::fstatat(place.folder.Get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        {
            if (errno != ENOENT)
                return Fail(reason);
            if (followed)
                return RefuseLink(reason); // a dangling link makes no file anywhere
            place.replacing = false;
            return true;
        }
        if (!S_ISLNK(st.st_mode))
        {
            if (followed && st.st_uid != ::geteuid())
                return RefuseLink(reason);
            place.replacing = true;
            place.old = st;
            return true;
        }
        if (links == kMostLinks)
        {
            errno = ELOOP;
            return Fail(reason);
        }

        // The link itself, opened: its owner and its text are read from the same inode.
        const Descriptor link(
            ::openat(place.folder.Get(), place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat linkStat;
        if (link.Get() < 0 || ::fstat(link.Get(), &linkStat) != 0)
            return Fail(reason);
        if (!S_ISLNK(linkStat.st_mode) || linkStat.st_uid != ::geteuid() || !OwnedByUs(place.folder.Get()))
            return RefuseLink(reason);
        std::string target(4096, '\0');
        const ssize_t n = ::readlinkat(link.Get(), "", target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
            return RefuseLink(reason);
        target.resize(static_cast<std::size_t>(n));

        folder = OpenFolder(target[0] == '/' ? AT_FDCWD : place.folder.Get(), FolderOf(target));
        if (folder == -2 || (folder < 0 && errno == ENOENT))
            return RefuseLink(reason);
        if (folder < 0)
            return Fail(reason);
        place.folder.Reset(folder);
        if (!OwnedByUs(place.folder.Get()))
            return RefuseLink(reason);
        place.name = NameOf(target);
        followed = true;
    }
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Whether `entry` is a name CreateOwnTemporary gives for the file `name`.
bool IsTemporaryOf(const std::string& entry, const std::string& name)
{
    const std::size_t size = name.size() + 1 + kRandomLetters + 4;
    if (entry.size() != size || entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.' ||
        entry.compare(size - 4, 4, ".tmp") != 0)
        return false;
    for (std::size_t i = name.size() + 1; i < size - 4; ++i)
        if (std::strchr(kLetters, entry[i]) == nullptr || entry[i] == '\0')
            return false;
    return true;
}

// A new file in `folder` that no other save can be using: "<name>.<random>.tmp", created
// exclusively, never through a link, and locked for as long as its save runs, so that a later
// save can tell it from one left by a killed save. Returns the descriptor, or -1 with errno set.
int CreateOwnTemporary(int folder, const std::string& name, mode_t mode, std::string& temp)
{
    for (unsigned attempt = 0;; ++attempt)
    {
        std::uint64_t bits = 0;
        if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits))
        {
            // No entropy yet (early boot): the exclusive create keeps the name unique anyway.
            timespec now{};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            bits = (static_cast<std::uint64_t>(::getpid()) << 32) ^ static_cast<std::uint64_t>(now.tv_nsec) ^
                   attempt;
        }
        temp = name + '.';
        for (std::size_t i = 0; i < kRandomLetters; ++i, bits /= sizeof kLetters - 1)
            temp += kLetters[bits % (sizeof kLetters - 1)];
        temp += ".tmp";
        const int fd =
            ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0)
        {
            if (errno != EEXIST || attempt == 100)
                return -1;
            continue;
        }
        // A later save that found it unlocked in the moment between the create and the lock may
        // have removed it: then it is no longer in the folder, and another name is taken.
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
        if (attempt == 100)
        {
            errno = EAGAIN;
            return -1;
        }
    }
}

// Removes the temporaries of `name` that killed saves left behind: regular files of the user's own
// of this save's name pattern that no running save holds locked. Best effort: a folder that cannot
// be listed keeps them.
void RemoveLeftTemporaries(int folder, const std::string& name)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr)
    {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string found = entry->d_name;
        if (!IsTemporaryOf(found, name))
            continue;
        const Descriptor file(
            ::openat(folder, found.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st;
        struct stat now;
        if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Locked by us, so no save is using it; the name must still be this file.
        if (::fstatat(folder, found.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino)
            ::unlinkat(folder, found.c_str(), 0);
    }
    ::closedir(dir);
}

// The new file belongs to whoever saves it. Where the process may, it gets the old file's owner
// and group back, so that a save run with sudo leaves the user's file the user's; a user who is
// not root may still give it back its group when they belong to it. Otherwise the saver's stays.
void KeepOwner(int fd, const struct stat& old)
{
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return;
    const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    static_cast<void>(groupOnly);
}

// Makes a done rename durable. Best effort: the save has already happened, and a folder that may
// be written and searched but not read cannot be opened for this at all.
void SyncFolder(int folder)
{
    const int dir = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}
} // namespace

bool LinuxPlatform::SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                                       std::string& reason)
{
    Place place;
    if (!FindPlace(path, place, reason))
        return false;
    const int folder = place.folder.Get();

    // The new file keeps the old one's permission bits (and owner, see KeepOwner); a file nobody
    // may write stays as it is, even for root, who could otherwise replace it.
    if (place.replacing)
    {
        if (!S_ISREG(place.old.st_mode))
        {
            reason = Utf8(Translate("not a regular file"));
            return false;
        }
        if ((place.old.st_mode & 0222) == 0)
        {
            reason = Utf8(Translate("the file is read-only"));
            return false;
        }
    }

    // A temporary of this save's own: concurrent saves never write into or rename each other's.
    std::string temp;
    const int fd = CreateOwnTemporary(folder, place.name, place.replacing ? 0600 : 0666, temp);
    if (fd < 0)
        return Fail(reason);
    // Holds the temporary's lock until the rename is done (a lock belongs to the open file, which
    // the duplicate keeps open once `fd` is closed).
    const Descriptor lock(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (place.replacing)
        KeepOwner(fd, place.old);

    const bool written = (!place.replacing || ::fchmod(fd, place.old.st_mode & 07777) == 0) &&
                         WriteAll(fd, data, size) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
    {
        errno = written ? errno : writeErrno;
        Fail(reason);
        ::unlinkat(folder, temp.c_str(), 0);
        return false;
    }
    if (::renameat(folder, temp.c_str(), folder, place.name.c_str()) != 0)
    {
        Fail(reason);
        ::unlinkat(folder, temp.c_str(), 0);
        return false;
    }

    // Renamed: the save has succeeded, whatever the folder's sync and tidying say.
    SyncFolder(folder);
    RemoveLeftTemporaries(folder, place.name);
    return true;
}
