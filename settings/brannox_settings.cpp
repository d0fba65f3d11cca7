// Brannox.set: defaults, byte layout, load once, atomic save.
#include "settings/brannox_settings.h"

#include "platform/files.h"
#include "platform/platform.h"
#include "settings/settings_file.h"
#include "settings/byte_io.h"

#include <cstring>
#include <vector>

// The record's layout is checked against the file: its size must equal the engine table's settings
// size and each field must start at its fixed file offset, so a reordered or resized field stops
// the build rather than shifting bytes on disk. The last field, padding at 525, carries the
// remaining 3 bytes up to 528.
static_assert(sizeof(BrannoxSettings) == kBrannoxFileSize);
static_assert(offsetof(BrannoxSettings, header) == 0);
static_assert(offsetof(BrannoxSettings, dataPath) == 4);
static_assert(offsetof(BrannoxSettings, modPath) == 260);
static_assert(offsetof(BrannoxSettings, textureFilter) == 516);
static_assert(offsetof(BrannoxSettings, aux) == 517);
static_assert(offsetof(BrannoxSettings, flags) == 518);
static_assert(offsetof(BrannoxSettings, videoWidth) == 520);
static_assert(offsetof(BrannoxSettings, videoHeight) == 522);
static_assert(offsetof(BrannoxSettings, videoRefresh) == 524);
static_assert(offsetof(BrannoxSettings, padding) == 525);

// This is the record in memory that the pages change and each save writes whole.
BrannoxSettings brannoxSettings;
// LoadBrannoxSettings is the only function here that sets this path, so it must run before any
// save.
std::string brannoxSettingsPath;

namespace
{
// Why the file was there at start-up but could not be read; empty when it was read or missing.
std::string brannoxUnreadable;
} // namespace

BrannoxSettings DefaultBrannoxSettings()
{
    BrannoxSettings s;
    // Zeroing first gives modPath, the padding and every byte after dataPath's terminator the
    // value zero in a first file written from the defaults.
    std::memset(&s, 0, sizeof s);
    s.header = 1;
    std::strcpy(s.dataPath, "C:\\Dagger\\Arena2"); // deliberate: the engines' Windows-style default
    // Row 3 of the filter list.
    s.textureFilter = 3;
    s.aux = 10;
    s.flags = kFlagSmoothSky;
    s.videoWidth = 800;
    s.videoHeight = 600;
    s.videoRefresh = 60;
    return s;
}

std::array<std::uint8_t, kBrannoxFileSize> EncodeBrannox(const BrannoxSettings& s)
{
    // The zero fill, followed by fixed-offset little-endian puts, makes the output independent of
    // the host's byte order and struct padding.
    std::array<std::uint8_t, kBrannoxFileSize> out{};
    std::uint8_t* p = out.data();
    PutU32(p + offsetof(BrannoxSettings, header), s.header);
    // The whole 256-byte field is copied, not just up to its terminator, so bytes after the
    // terminator are written back as loaded.
    std::memcpy(p + offsetof(BrannoxSettings, dataPath), s.dataPath, sizeof s.dataPath);
    std::memcpy(p + offsetof(BrannoxSettings, modPath), s.modPath, sizeof s.modPath);
    // A textureFilter of -1 is stored as the byte 0xFF, which the decode turns back into -1.
    PutU8(p + offsetof(BrannoxSettings, textureFilter), static_cast<std::uint8_t>(s.textureFilter));
    PutU8(p + offsetof(BrannoxSettings, aux), s.aux);
    PutU16(p + offsetof(BrannoxSettings, flags), s.flags);
    PutU16(p + offsetof(BrannoxSettings, videoWidth), static_cast<std::uint16_t>(s.videoWidth));
    PutU16(p + offsetof(BrannoxSettings, videoHeight), static_cast<std::uint16_t>(s.videoHeight));
    PutU8(p + offsetof(BrannoxSettings, videoRefresh), s.videoRefresh);
    std::memcpy(p + offsetof(BrannoxSettings, padding), s.padding, sizeof s.padding);
    return out;
}

BrannoxSettings DecodeBrannox(const std::uint8_t* bytes, std::size_t size)
{
    // A short file fills the record's start; the rest stays zero.
    std::array<std::uint8_t, kBrannoxFileSize> raw{};
    // Only the first min(size, 528) bytes are copied. For example, a 300-byte file fills the
    // header, dataPath and the first 40 bytes of modPath, and everything after stays zero. A null
    // pointer yields an all-zero record.
    if (bytes != nullptr)
        std::memcpy(raw.data(), bytes, size < raw.size() ? size : raw.size());
    const std::uint8_t* p = raw.data();

    BrannoxSettings s;
    s.header = GetU32(p + offsetof(BrannoxSettings, header));
    std::memcpy(s.dataPath, p + offsetof(BrannoxSettings, dataPath), sizeof s.dataPath);
    std::memcpy(s.modPath, p + offsetof(BrannoxSettings, modPath), sizeof s.modPath);
    // The byte is read as signed, so 0xFF becomes -1 and 0xC8 becomes -56.
    s.textureFilter = static_cast<std::int8_t>(GetU8(p + offsetof(BrannoxSettings, textureFilter)));
    s.aux = GetU8(p + offsetof(BrannoxSettings, aux));
    s.flags = GetU16(p + offsetof(BrannoxSettings, flags));
    s.videoWidth = static_cast<std::int16_t>(GetU16(p + offsetof(BrannoxSettings, videoWidth)));
    s.videoHeight = static_cast<std::int16_t>(GetU16(p + offsetof(BrannoxSettings, videoHeight)));
    s.videoRefresh = GetU8(p + offsetof(BrannoxSettings, videoRefresh));
    std::memcpy(s.padding, p + offsetof(BrannoxSettings, padding), sizeof s.padding);
    return s;
}

void LoadBrannoxSettings(const std::string& launcherDir)
{
    brannoxSettingsPath = JoinPath(launcherDir, kBrannoxSettingsName);
    std::vector<std::uint8_t> bytes;
    // This call also sets brannoxUnreadable, which is empty unless a file was present but could
    // not be read. In that case the defaults are used instead.
    if (ReadSettingsFile(brannoxSettingsPath, kBrannoxFileSize, bytes, brannoxUnreadable))
        brannoxSettings = DecodeBrannox(bytes.data(), bytes.size());
    else
        brannoxSettings = DefaultBrannoxSettings();
}

bool SaveBrannoxSettings(std::string& reason)
{
    // Only LoadBrannoxSettings clears brannoxUnreadable, so once it is set every save refuses.
    // This means a file that could not be read is never overwritten with defaults.
    if (!brannoxUnreadable.empty())
    {
        reason = UnreadableAtStartReason(brannoxUnreadable);
        return false;
    }
    const auto bytes = EncodeBrannox(brannoxSettings);
    return GetPlatform().SaveFileAtomically(brannoxSettingsPath, bytes.data(), bytes.size(), reason);
}
