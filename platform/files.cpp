// Path joining and the non-blocking read of a settings file's start.
#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder + '/' + name;
}

bool ReadFileStart(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    // O_NONBLOCK: a FIFO in the file's place must not hang start-up; only a regular file counts.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return false;
    }
    bytes.resize(maxSize);
    std::size_t got = 0;
    while (got < maxSize)
    {
        const ssize_t n = ::read(fd, bytes.data() + got, maxSize - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    ::close(fd);
    bytes.resize(got);
    return true;
}
