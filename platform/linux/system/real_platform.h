// The Linux side of "system/real_platform.h" (the build puts platform/linux/ on the include path):
// the platform the launcher runs on unless a test installed a fake.
#pragma once

#include "platform/linux/linux_platform.h"

using RealPlatform = LinuxPlatform;
