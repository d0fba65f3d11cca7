// The real platform and the switch a test uses to put a fake in its place.
#include "platform/platform.h"

#include "system/real_platform.h"

namespace
{
RealPlatform realPlatform;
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
