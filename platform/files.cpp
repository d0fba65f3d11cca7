// Path joining and the read of a settings file's start.
#include "platform/files.h"

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder + '/' + name;
}

bool ReadFileStart(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>& bytes)
{
    return ReadFileBytesAt(path, 0, maxSize, bytes);
}
