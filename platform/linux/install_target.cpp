// The install's writes on Linux: every name is reached from the destination's descriptor one part
// at a time with O_NOFOLLOW, files are made with O_EXCL, and each thing made is remembered by its
// device and inode, so taking an install back removes exactly what it made.
#include "platform/install_target.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <dirent.h>

namespace
{
// The C library's text for an errno value, used as every reason this file reports.
std::string SystemWords(int error)
{
    return std::strerror(error);
}

// Owns one file descriptor, -1 meaning none, and closes it when reset or destroyed; it is
// move-only, so each descriptor has a single owner.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor out without closing it and leaves this object empty.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Reset(int fd = -1)
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// One thing the install made: its path parts below the destination, and the device and inode it
// had when made; RemoveWritten removes a name only while those still match, so anything put there
// since is left alone.
struct Made
{
    enum Kind
    {
        File,
        Folder,
    } kind;
    std::vector<std::string> parts;
    dev_t device;
    ino_t inode;
};

// Paths are vectors of parts below root_, and each operation walks them again from root_.
// BeginFile, Write and EndFile handle one file at a time through file_. made_ grows in the order
// things are made, and RemoveWritten undoes it in reverse.
class LinuxInstallTarget : public InstallTarget
{
public:
    LinuxInstallTarget(Descriptor root, std::vector<std::string> madeAbove, bool hadEntries)
        : root_(std::move(root)), madeAbove_(std::move(madeAbove)), hadEntries_(hadEntries)
    {
    }
    ~LinuxInstallTarget() override = default;

    // Makes every missing folder along parts, each with mode plus owner access.
    bool MakeFolder(const std::vector<std::string>& parts, unsigned mode, std::string& reason) override
    {
        Descriptor folder;
        return OpenFolder(parts, parts.size(), mode, folder, reason);
    }

    // parts must hold at least the file's name. A file still open is closed first, and missing
    // parent folders are made with 0755. O_EXCL with O_NOFOLLOW makes an existing name, even a
    // dangling link, fail instead of being overwritten.
    bool BeginFile(const std::vector<std::string>& parts, unsigned mode, std::string& reason) override
    {
        file_.Reset();
        Descriptor folder;
        if (!OpenFolder(parts, parts.size() - 1, 0755, folder, reason))
            return false;
        const int fd =
            openat(folder.get(), parts.back().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   static_cast<mode_t>(mode));
        if (fd < 0)
        {
            reason = SystemWords(errno);
            return false;
        }
        file_.Reset(fd);
        // Remembered as soon as it exists, so RemoveWritten also takes back a file that was only
        // partly written.
        Remember(Made::File, parts, fd);
        return true;
    }

    // Writes to the file from BeginFile, looping because write may take fewer bytes than asked:
    // for 10000 bytes, a first write of 4096 leaves 5904 for the next pass.
    bool Write(const void* data, std::size_t size, std::string& reason) override
    {
        const auto* bytes = static_cast<const char*>(data);
        while (size > 0)
        {
            const ssize_t written = write(file_.get(), bytes, size);
            if (written < 0)
            {
                if (errno == EINTR)
                    continue;
                reason = SystemWords(errno);
                return false;
            }
            bytes += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

    bool EndFile(std::string& reason) override
    {
        // Release before close, so file_ no longer holds the number whatever close reports; with
        // no file open there is nothing to finish.
        const int fd = file_.Release();
        if (fd < 0)
            return true;
        // close() may report what the write-back found (a full disk on NFS, quota).
        if (close(fd) != 0 && errno != EINTR)
        {
            reason = SystemWords(errno);
            return false;
        }
        return true;
    }

    bool MakeSymbolicLink(const std::vector<std::string>& parts, const std::string& target,
                          std::string& reason) override
    {
        Descriptor folder;
        if (!OpenFolder(parts, parts.size() - 1, 0755, folder, reason))
            return false;
        // The link's target is stored as given, neither checked nor resolved.
        if (symlinkat(target.c_str(), folder.get(), parts.back().c_str()) != 0)
        {
            reason = SystemWords(errno);
            return false;
        }
        // RememberAt does not follow the link, so the link's own inode is recorded, never its
        // target's.
        RememberAt(Made::File, parts, folder.get());
        return true;
    }

    bool MakeHardLink(const std::vector<std::string>& parts, const std::vector<std::string>& existing,
                      std::string& reason) override
    {
        Descriptor from;
        Descriptor to;
        // Both parent folders are reached from root_ the same way, and missing ones are made on
        // either side.
        if (!OpenFolder(existing, existing.size() - 1, 0755, from, reason) ||
            !OpenFolder(parts, parts.size() - 1, 0755, to, reason))
            return false;
        // No AT_SYMLINK_FOLLOW: a link named as the file gets a second name itself, never its target.
        if (linkat(from.get(), existing.back().c_str(), to.get(), parts.back().c_str(), 0) != 0)
        {
            reason = SystemWords(errno);
            return false;
        }
        // The new name shares the inode of existing, but the record holds only the new path, so
        // undoing it unlinks only this name.
        RememberAt(Made::File, parts, to.get());
        return true;
    }

    // Reverse order removes contents before their folders. Nothing is made on the way, and a
    // folder that cannot be reached, or a name whose identity changed, is skipped. A folder still
    // holding things not made here stays, since removing a non-empty folder fails and errors are
    // ignored.
    void RemoveWritten() override
    {
        file_.Reset();
        for (auto made = made_.rbegin(); made != made_.rend(); ++made)
        {
            Descriptor folder;
            std::string ignored;
            if (!OpenFolder(made->parts, made->parts.size() - 1, 0, folder, ignored, false))
                continue;
            struct stat facts
            {
            };
            const char* leaf = made->parts.back().c_str();
            if (fstatat(folder.get(), leaf, &facts, AT_SYMLINK_NOFOLLOW) != 0 ||
                facts.st_dev != made->device || facts.st_ino != made->inode)
                continue;
            unlinkat(folder.get(), leaf, made->kind == Made::Folder ? AT_REMOVEDIR : 0);
        }
        made_.clear();
        // With root_ closed, any later walk fails, because duplicating -1 reports EBADF.
        root_.Reset();
        // rmdir removes only empty folders, so the destination and the folders made above it go,
        // deepest first, only when nothing else is left in them.
        for (auto above = madeAbove_.rbegin(); above != madeAbove_.rend(); ++above)
            rmdir(above->c_str());
        madeAbove_.clear();
    }

    // Whether the destination held any entry when it was opened, before anything was written.
    bool HadEntries() const override { return hadEntries_; }

private:
    // Opens the folder named by the first `count` parts, making the missing ones when `make`.
    bool OpenFolder(const std::vector<std::string>& parts, std::size_t count, unsigned mode,
                    Descriptor& folder, std::string& reason, bool make = true)
    {
        // Each walk starts from a duplicate of the descriptor taken in OpenInstallTarget, so it
        // stays anchored there even if the destination's path changes later; with count 0 the
        // result is the destination itself.
        folder.Reset(fcntl(root_.get(), F_DUPFD_CLOEXEC, 0));
        if (folder.get() < 0)
        {
            reason = SystemWords(errno);
            return false;
        }
        for (std::size_t i = 0; i < count; ++i)
        {
            const char* name = parts[i].c_str();
            int fd = openat(folder.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // Only a missing name is made; EEXIST from mkdirat is accepted, and the reopen with
            // O_NOFOLLOW then decides whether what is there is a real folder.
            if (fd < 0 && errno == ENOENT && make)
            {
                // Adding 0700 lets the owner enter and fill the folder, so 0555 becomes 0755.
                if (mkdirat(folder.get(), name, static_cast<mode_t>(mode | 0700)) != 0 && errno != EEXIST)
                {
                    reason = SystemWords(errno);
                    return false;
                }
                fd = openat(folder.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                // The record holds the parts up to this folder: for a/b/c at i 1, it is a/b.
                if (fd >= 0)
                    Remember(Made::Folder, std::vector<std::string>(parts.begin(), parts.begin() + i + 1),
                             fd);
            }
            if (fd < 0)
            {
                // ELOOP: a link where a folder belongs; ENOTDIR: a file there.
                reason = SystemWords(errno);
                return false;
            }
            folder.Reset(fd);
        }
        return true;
    }

    // fstat on the open descriptor gives the identity of exactly what was opened; if fstat fails
    // nothing is recorded, and RemoveWritten will not remove it.
    void Remember(Made::Kind kind, const std::vector<std::string>& parts, int fd)
    {
        struct stat facts
        {
        };
        if (fstat(fd, &facts) == 0)
            made_.push_back({kind, parts, facts.st_dev, facts.st_ino});
    }

    void RememberAt(Made::Kind kind, const std::vector<std::string>& parts, int folder)
    {
        struct stat facts
        {
        };
        if (fstatat(folder, parts.back().c_str(), &facts, AT_SYMLINK_NOFOLLOW) == 0)
            made_.push_back({kind, parts, facts.st_dev, facts.st_ino});
    }

    Descriptor root_;
    Descriptor file_;
    std::vector<Made> made_;
    std::vector<std::string> madeAbove_; // the destination and the folders above it that were made for it
    bool hadEntries_;
};

// True when the folder lists anything besides . and ..; false also when the listing cannot be
// read. The duplicate is needed because fdopendir takes the descriptor over and closedir closes
// it, while folderFd stays open.
bool HasEntries(int folderFd)
{
    const int fd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return false;
    DIR* listing = fdopendir(fd);
    if (listing == nullptr)
    {
        close(fd);
        return false;
    }
    bool any = false;
    while (const dirent* entry = readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        {
            any = true;
            break;
        }
    closedir(listing);
    return any;
}
} // namespace

// Only an absolute path is accepted. Missing folders along it are made with plain mkdir and
// remembered, then the destination is opened and checked for entries. On failure, the folders made
// so far are removed again, deepest first.
std::unique_ptr<InstallTarget> OpenInstallTarget(const std::string& folder, std::string& reason)
{
    if (folder.empty() || folder.front() != '/')
    {
        reason = SystemWords(EINVAL);
        return nullptr;
    }
    // The folders above the destination are the player's choice and may be links; only what is made
    // here is remembered, to be removed again.
    std::vector<std::string> madeAbove;
    // Tries each prefix that ends just before a slash, then the whole path: "/a//b" gives "/a",
    // then "/a/", which is skipped, then "/a//b", and at then passes the end.
    std::size_t at = 1;
    while (at <= folder.size())
    {
        std::size_t slash = folder.find('/', at);
        if (slash == std::string::npos)
            slash = folder.size();
        const std::string prefix = folder.substr(0, slash);
        at = slash + 1;
        if (prefix.empty() || prefix.back() == '/')
            continue;
        if (mkdir(prefix.c_str(), 0755) == 0)
            madeAbove.push_back(prefix);
        else if (errno != EEXIST)
        {
            reason = SystemWords(errno);
            for (auto made = madeAbove.rbegin(); made != madeAbove.rend(); ++made)
                rmdir(made->c_str());
            return nullptr;
        }
    }
    // Unlike the walks below it, this open follows links in the destination's own path.
    Descriptor root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0)
    {
        reason = SystemWords(errno);
        for (auto made = madeAbove.rbegin(); made != madeAbove.rend(); ++made)
            rmdir(made->c_str());
        return nullptr;
    }
    const bool hadEntries = HasEntries(root.get());
    return std::make_unique<LinuxInstallTarget>(std::move(root), std::move(madeAbove), hadEntries);
}

// A folder that does not exist counts as empty, while any other failure to open it, such as a
// permission error, gives false.
bool FolderIsEmptyOrMissing(const std::string& folder)
{
    Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT;
    return !HasEntries(fd.get());
}

// Climbs to the nearest existing ancestor and reports the space unprivileged users may use there,
// f_bavail times f_frsize: a missing "/home/u/new/game" is measured at "/home/u/new", then
// "/home/u". A relative name with no slash gives false.
bool FreeBytesAt(const std::string& folder, std::uint64_t& freeBytes)
{
    std::string at = folder;
    while (!at.empty())
    {
        struct statvfs facts
        {
        };
        if (statvfs(at.c_str(), &facts) == 0)
        {
            freeBytes = static_cast<std::uint64_t>(facts.f_bavail) * facts.f_frsize;
            return true;
        }
        if (errno != ENOENT && errno != ENOTDIR)
            return false;
        const std::size_t slash = at.find_last_of('/');
        if (slash == std::string::npos)
            return false;
        // "/a" has its slash at 0 and becomes "/", and "/" becomes empty, which ends the loop.
        at = slash == 0 ? (at == "/" ? std::string() : std::string("/")) : at.substr(0, slash);
    }
    return false;
}
