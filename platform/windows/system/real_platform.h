// The Windows side of "system/real_platform.h" (the build puts platform/windows/ on the include
// path): the platform the launcher runs on unless a test installed a fake.
#pragma once

#include "platform/windows/windows_platform.h"

using RealPlatform = WindowsPlatform;
