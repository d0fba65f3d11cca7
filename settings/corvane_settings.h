// The Corvane engine's settings record and its 260-byte file, Corvane/Corvane.set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t kCorvaneFileSize = 260;
constexpr const char* kCorvaneSettingsName = "Corvane/Corvane.set"; // relative to the launcher folder

struct CorvaneSettings
{
    char dataPath[260];
};

extern CorvaneSettings corvaneSettings;
extern std::string corvaneSettingsPath;

CorvaneSettings DefaultCorvaneSettings();
std::array<std::uint8_t, kCorvaneFileSize> EncodeCorvane(const CorvaneSettings& s);
CorvaneSettings DecodeCorvane(const std::uint8_t* bytes, std::size_t size); // size as read from the file

// As for Brannox: defaults when unreadable, a short file leaves the rest zero, nothing written.
void LoadCorvaneSettings(const std::string& launcherDir);

// Atomic rewrite of the whole file; on failure the record keeps the change and `reason` says why.
[[nodiscard]] bool SaveCorvaneSettings(std::string& reason);
