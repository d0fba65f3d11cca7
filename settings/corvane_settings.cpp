// Corvane.set: default, byte layout, load once, atomic save.
#include "settings/corvane_settings.h"

#include "platform/files.h"
#include "platform/platform.h"
#include "settings/settings_file.h"

#include <cstring>
#include <vector>

// The single field starts at offset 0 and its size equals the file size, so dataPath spans the
// whole 260-byte file.
static_assert(sizeof(CorvaneSettings) == kCorvaneFileSize);
static_assert(offsetof(CorvaneSettings, dataPath) == 0);

CorvaneSettings corvaneSettings;
std::string corvaneSettingsPath;

namespace
{
// Why the file was there at start-up but could not be read; empty when it was read or missing.
std::string corvaneUnreadable;
} // namespace

CorvaneSettings DefaultCorvaneSettings()
{
    CorvaneSettings s;
    // All 260 bytes are zeroed, so the default file has zeros after "C:\Dark" and its terminator.
    std::memset(&s, 0, sizeof s);
    std::strcpy(s.dataPath, "C:\\Dark"); // deliberate: the engine's Windows-style default
    return s;
}

std::array<std::uint8_t, kCorvaneFileSize> EncodeCorvane(const CorvaneSettings& s)
{
    std::array<std::uint8_t, kCorvaneFileSize> out{};
    // The full field is copied, which carries through any bytes that follow the terminator.
    std::memcpy(out.data(), s.dataPath, sizeof s.dataPath);
    return out;
}

CorvaneSettings DecodeCorvane(const std::uint8_t* bytes, std::size_t size)
{
    CorvaneSettings s;
    // The record is zeroed before copying. For example, a 100-byte file fills the first 100 bytes
    // and the rest stays zero, while anything beyond 260 bytes is dropped.
    std::memset(&s, 0, sizeof s);
    if (bytes != nullptr)
        std::memcpy(s.dataPath, bytes, size < sizeof s.dataPath ? size : sizeof s.dataPath);
    return s;
}

void LoadCorvaneSettings(const std::string& launcherDir)
{
    corvaneSettingsPath = JoinPath(launcherDir, kCorvaneSettingsName);
    std::vector<std::uint8_t> bytes;
    // This call records in corvaneUnreadable why a file that was present could not be read.
    if (ReadSettingsFile(corvaneSettingsPath, kCorvaneFileSize, bytes, corvaneUnreadable))
        corvaneSettings = DecodeCorvane(bytes.data(), bytes.size());
    else
        corvaneSettings = DefaultCorvaneSettings();
}

bool SaveCorvaneSettings(std::string& reason)
{
    // Saves are refused from then on, so an unreadable file is never replaced by the default
    // record.
    if (!corvaneUnreadable.empty())
    {
        reason = UnreadableAtStartReason(corvaneUnreadable);
        return false;
    }
    const auto bytes = EncodeCorvane(corvaneSettings);
    return GetPlatform().SaveFileAtomically(corvaneSettingsPath, bytes.data(), bytes.size(), reason);
}
