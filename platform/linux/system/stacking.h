// The Linux side of "system/stacking.h" (the build puts platform/linux/ on the include path).
#pragma once

#include "platform/linux/stacking.h"
