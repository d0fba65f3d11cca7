// The Linux side of "system/accessibility.h" (the build puts platform/linux/ on the include path).
#pragma once

#include "platform/linux/accessibility.h"
