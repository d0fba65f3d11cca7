// The Linux side of "system/process.h" (the build puts platform/linux/ on the include path).
#pragma once

#include "platform/linux/process.h"
