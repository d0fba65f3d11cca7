// The Brannox engine's settings record and its 528-byte file, Brannox/Brannox.set.
#pragma once

#include "engines/engine_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t kBrannoxFileSize = EngineRow(ENGINE_BRANNOX).settingsSize;
constexpr const char* kBrannoxSettingsName =
    EngineRow(ENGINE_BRANNOX).settingsFile; // relative to the launcher folder

// Bits of BrannoxSettings::flags; bit 2 and bits 9 to 15 belong to the engine and are carried through.
constexpr std::uint16_t kFlagFullscreen = 0x0001;
constexpr std::uint16_t kFlagEmulate320x200 = 0x0002;
constexpr std::uint16_t kFlagVSync = 0x0008;
constexpr std::uint16_t kFlagFakeBump = 0x0010;
constexpr std::uint16_t kFlagSmoothSky = 0x0020;
constexpr std::uint16_t kFlagBloom = 0x0040;
constexpr std::uint16_t kFlagGodMode = 0x0080;
constexpr std::uint16_t kFlagEnableMod0 = 0x0100;

// The engine reads this file raw: offsets are fixed, little-endian, no padding of ours. The
// struct mirrors the file so that offsets can be checked at compile time; the file itself is
// written field by field, never as a struct.
struct BrannoxSettings
{
    std::uint32_t header;
    char dataPath[256];
    char modPath[256];
    std::int8_t textureFilter; // row of the filter list, -1 for none
    std::uint8_t aux;
    std::uint16_t flags;
    std::int16_t videoWidth;
    std::int16_t videoHeight;
    std::uint8_t videoRefresh;
    std::uint8_t padding[3];
};

extern BrannoxSettings brannoxSettings;
extern std::string brannoxSettingsPath;

BrannoxSettings DefaultBrannoxSettings();
std::array<std::uint8_t, kBrannoxFileSize> EncodeBrannox(const BrannoxSettings& s);
BrannoxSettings DecodeBrannox(const std::uint8_t* bytes, std::size_t size); // size as read from the file

// Fills brannoxSettings from <launcherDir>/Brannox/Brannox.set, or with the defaults when the file
// cannot be read. A short file leaves the rest zero. Never writes anything. A file that is there
// but cannot be read is then never replaced: every later save fails and says why.
void LoadBrannoxSettings(const std::string& launcherDir);

// Rewrites the whole file atomically from brannoxSettings. On failure the record keeps its new
// values, the old file stays whole, and `reason` says why; callers report it in the status bar.
[[nodiscard]] bool SaveBrannoxSettings(std::string& reason);
