// The current directory through getcwd, with a buffer that grows until it fits; and the folder check,
// which is files.cpp's.
#include "platform/linux/linux_platform.h"

#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

bool LinuxPlatform::CurrentDirectory(std::string& dir, std::string& reason)
{
    std::vector<char> buffer(256);
    for (;;)
    {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr)
        {
            dir = buffer.data();
            return true;
        }
        if (errno != ERANGE)
        {
            reason = std::strerror(errno);
            return false;
        }
        buffer.resize(buffer.size() * 2);
    }
}

FolderState LinuxPlatform::InspectFolder(const std::string& path, std::string& reason)
{
    return ::InspectFolder(path, reason);
}
