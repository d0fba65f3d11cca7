// Atomic save: write <file>.tmp beside the file, fsync, rename over it, fsync the folder.
#include "platform/linux_platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Stores errno's text in `reason` and returns false, so callers can write `return Fail(reason)`;
// errno must still hold the failing call's value.
bool Fail(std::string& reason)
{
    reason = std::strerror(errno);
    return false;
}

// A settings file that is a symbolic link is saved to where the link points.
std::string ResolveLink(const std::string& path)
{
    struct stat st;
    // lstat looks at the link itself, so a missing path or any non-link comes back unchanged.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    // realpath follows the whole chain of links; when it fails, for example on a dangling link,
    // readlink gives the link's own text instead.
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
    // readlink writes no terminating NUL, so the string is cut to the `n` bytes it wrote.
    target.resize(static_cast<std::size_t>(n));
    if (target[0] == '/')
        return target;
    // A relative target counts from the link's folder: link "conf/a.ini" pointing to "b.ini" gives
    // "conf/b.ini".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
}

// "a.ini" gives ".", "/a.ini" gives "/", "x/y/a.ini" gives "x/y".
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
        // Interrupted or partial writes are retried. A write of zero bytes sets EIO so that Fail
        // has an error to report.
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
} // namespace

bool LinuxPlatform::SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                                       std::string& reason)
{
    const std::string target = ResolveLink(path);

    // The new file keeps the old one's permission bits; a file nobody may write stays as it is,
    // even for root, who could otherwise replace it.
    mode_t mode = 0666;
    bool keepMode = false;
    struct stat old;
    if (::stat(target.c_str(), &old) == 0)
    {
        if (!S_ISREG(old.st_mode))
        {
            reason = "not a regular file";
            return false;
        }
        if ((old.st_mode & 0222) == 0)
        {
            reason = "the file is read-only";
            return false;
        }
        // Keeps the setuid, setgid and sticky bits as well as the permission bits.
        mode = old.st_mode & 07777;
        keepMode = true;
    }
    else if (errno != ENOENT)
        return Fail(reason);

    const std::string temp = target + ".tmp";
    // A leftover .tmp is removed first; otherwise O_EXCL would refuse to create it.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
        return Fail(reason);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        return Fail(reason);

    // fchmod sets the exact old bits, because the mode given to open is reduced by the umask.
    const bool written =
        (!keepMode || ::fchmod(fd, mode) == 0) && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
    {
        errno = written ? errno : writeErrno;
        Fail(reason);
        ::unlink(temp.c_str());
        return false;
    }
    // rename replaces the target in one step. On failure the old file stays whole and the temp
    // file is removed.
    if (::rename(temp.c_str(), target.c_str()) != 0)
    {
        Fail(reason);
        ::unlink(temp.c_str());
        return false;
    }

    // The rename is durable only once the folder is on disk.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the new content is already in place even when false is returned.
    if (dir < 0)
        return Fail(reason);
    const bool synced = ::fsync(dir) == 0;
    const int syncErrno = errno;
    ::close(dir);
    if (!synced)
    {
        errno = syncErrno;
        return Fail(reason);
    }
    return true;
}
