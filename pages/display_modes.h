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

// The row to select for the stored mode: the last exact match (refresh compared on its low 8 bits),
// else the last match of size alone, else -1.
int FindStoredMode(const DisplayMode* modes, int count, std::int16_t width, std::int16_t height,
                   std::uint8_t refresh);
