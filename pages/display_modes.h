// The display modes offered in the Brannox video list: filtered, de-duplicated, at most 64.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

constexpr int kMaxDisplayModes = 64;

extern DisplayMode displayModes[kMaxDisplayModes];
extern std::int32_t displayModeCount;

// Fills displayModes and rows[0 .. displayModeCount-1] ("%d x %d   %dHz") from the primary
// adapter's modes. Expects displayModeCount to be 0. When the adapter has no monitor, prints
// "EnumDisplayDevices failed:%d\n" to standard output and leaves the table empty.
void ListDisplayModes(std::string rows[kMaxDisplayModes]);
