// The Corvane engine's settings record and its 260-byte file, Corvane/Corvane.set.
#pragma once

#include "engines/engine_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t kCorvaneFileSize = EngineRow(ENGINE_CORVANE).settingsSize;
constexpr const char* kCorvaneSettingsName =
    EngineRow(ENGINE_CORVANE).settingsFile; // relative to the launcher folder

struct CorvaneSettings
{
    char dataPath[260];
};

extern CorvaneSettings corvaneSettings;
extern std::string corvaneSettingsPath;

CorvaneSettings DefaultCorvaneSettings();
std::array<std::uint8_t, kCorvaneFileSize> EncodeCorvane(const CorvaneSettings& s);
CorvaneSettings DecodeCorvane(const std::uint8_t* bytes, std::size_t size); // size as read from the file

// As for Brannox: defaults when unreadable (and then never saved over), a short file leaves the
// rest zero, nothing written.
void LoadCorvaneSettings(const std::string& launcherDir);

// Atomic rewrite of the whole file; on failure the record keeps the change and `reason` says why.
[[nodiscard]] bool SaveCorvaneSettings(std::string& reason);
