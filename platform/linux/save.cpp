// Atomic save: write a temporary of this save's own beside the file, fsync, rename it over the
// file, fsync the folder.
#include "platform/linux/linux_platform.h"
#include "platform/language.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool Fail(std::string& reason)
{
    reason = std::strerror(errno);
    return false;
}

// A settings file that is a symbolic link is saved to where the link points.
std::string ResolveLink(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    if (char* real = ::realpath(path.c_str(), nullptr))
    {
        std::string resolved = real;
        std::free(real);
        return resolved;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0)
        return path;
    target.resize(static_cast<std::size_t>(n));
    if (target[0] == '/')
        return target;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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

// A new file beside `target` that no other save can be using: "<target>.<random>.tmp", created
// exclusively and never through a link. Returns the descriptor, or -1 with errno set.
int CreateOwnTemporary(const std::string& target, mode_t mode, std::string& temp)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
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
        std::string name = target + '.';
        for (int i = 0; i < 8; ++i, bits /= sizeof kLetters - 1)
            name += kLetters[bits % (sizeof kLetters - 1)];
        name += ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST || attempt == 100)
        {
            temp = name;
            return fd;
        }
    }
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
void SyncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}
} // namespace

bool LinuxPlatform::SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                                       std::string& reason)
{
    const std::string target = ResolveLink(path);

    // The new file keeps the old one's permission bits (and owner, see KeepOwner); a file nobody
    // may write stays as it is, even for root, who could otherwise replace it.
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing)
    {
        if (!S_ISREG(old.st_mode))
        {
            reason = Utf8(Translate("not a regular file"));
            return false;
        }
        if ((old.st_mode & 0222) == 0)
        {
            reason = Utf8(Translate("the file is read-only"));
            return false;
        }
    }
    else if (errno != ENOENT)
        return Fail(reason);

    // A temporary of this save's own: concurrent saves never write into or rename each other's.
    std::string temp;
    const int fd = CreateOwnTemporary(target, replacing ? 0600 : 0666, temp);
    if (fd < 0)
        return Fail(reason);
    if (replacing)
        KeepOwner(fd, old);

    const bool written = (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, data, size) &&
                         ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
    {
        errno = written ? errno : writeErrno;
        Fail(reason);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0)
    {
        Fail(reason);
        ::unlink(temp.c_str());
        return false;
    }

    // Renamed: the save has succeeded, whatever the folder's sync says.
    SyncFolder(FolderOf(target));
    return true;
}
