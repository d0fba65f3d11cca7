// The exact bytes of the default settings records, shared by the record and settings-file tests.
#pragma once

#include "settings/brannox_settings.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace test_support
{
inline std::vector<std::uint8_t> BrannoxDefaultBytes()
{
    std::vector<std::uint8_t> b(kBrannoxFileSize, 0);
    b[0] = 1;
    std::memcpy(&b[4], "C:\\Dagger\\Arena2", 16);
    b[516] = 3;
    b[517] = 10;
    b[518] = 0x20;
    b[520] = 800 & 0xFF;
    b[521] = 800 >> 8;
    b[522] = 600 & 0xFF;
    b[523] = 600 >> 8;
    b[524] = 60;
    return b;
}
} // namespace test_support
