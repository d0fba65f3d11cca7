// The real platform and the switch a test uses to put a fake in its place.
#include "platform/platform.h"

#include "platform/linux_platform.h"

namespace
{
LinuxPlatform realPlatform;
Platform* currentPlatform = &realPlatform;
} // namespace

Platform& GetPlatform()
{
    return *currentPlatform;
}
Platform& GetRealPlatform()
{
    return realPlatform;
}
void SetPlatformForTesting(Platform* fake)
{
    currentPlatform = fake ? fake : &realPlatform;
}

FolderState LinuxPlatform::InspectFolder(const std::string& path, std::string& reason)
{
    return ::InspectFolder(path, reason);
}
