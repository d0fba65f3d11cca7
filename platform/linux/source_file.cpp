// Source files on Linux: pread on a descriptor opened non-blocking and checked to be a regular file.
#include "platform/source_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class LinuxSourceFile : public SourceFile
{
public:
    LinuxSourceFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~LinuxSourceFile() override { close(fd_); }
    LinuxSourceFile(const LinuxSourceFile&) = delete;
    LinuxSourceFile& operator=(const LinuxSourceFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    bool ReadAt(std::uint64_t offset, void* data, std::size_t size, std::size_t& got,
                std::string& reason) override
    {
        for (;;)
        {
            const ssize_t read = pread(fd_, data, size, static_cast<off_t>(offset));
            if (read >= 0)
            {
                got = static_cast<std::size_t>(read);
                return true;
            }
            if (errno != EINTR)
            {
                reason = std::strerror(errno);
                return false;
            }
        }
    }

private:
    int fd_;
    std::uint64_t size_;
};
} // namespace

std::unique_ptr<SourceFile> OpenSourceFile(const std::string& path, std::string& reason)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        reason = std::strerror(errno);
        return nullptr;
    }
    struct stat facts
    {
    };
    if (fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode))
    {
        reason = S_ISDIR(facts.st_mode) ? std::strerror(EISDIR) : std::strerror(EINVAL);
        close(fd);
        return nullptr;
    }
    // Reads of a regular file do not block on O_NONBLOCK; it only kept the open from waiting.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<LinuxSourceFile>(fd, static_cast<std::uint64_t>(facts.st_size));
}
