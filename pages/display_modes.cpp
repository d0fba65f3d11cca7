// The table of display modes behind the Brannox video list, filled again whenever the Graphics tab is made.
#include "pages/display_modes.h"

#include <cstdio>

DisplayMode displayModes[kMaxDisplayModes];
std::int32_t displayModeCount = 0;

namespace
{
constexpr std::uint32_t kMinWidth = 512;
constexpr std::uint32_t kMinHeight = 384;

bool IsListed(const DisplayMode& mode)
{
    for (int i = 0; i < displayModeCount; ++i)
    {
        const DisplayMode& entry = displayModes[i];
        if (entry.width == mode.width && entry.height == mode.height && entry.refreshRate == mode.refreshRate)
            return true;
    }
    return false;
}
} // namespace

void ListDisplayModes(std::string rows[kMaxDisplayModes])
{
    Platform& platform = GetPlatform();

    // The primary adapter, or the last one the system returned when none carries the flag.
    DisplayAdapter adapter;
    bool haveAdapter = false;
    for (int index = 0;; ++index)
    {
        DisplayAdapter next;
        if (!platform.GetDisplayAdapter(index, next))
            break;
        adapter = next;
        haveAdapter = true;
        if (adapter.primary)
            break;
    }

    // No adapter at all counts as a failed monitor query; it has no error number of its own.
    int errorNumber = 0;
    if (!haveAdapter || !platform.AdapterHasMonitor(adapter.name, errorNumber))
    {
        // Deliberate: the line keeps the name scripts and users search logs for (docs/design.md).
        std::printf("EnumDisplayDevices failed:%d\n", haveAdapter ? errorNumber : 0);
        std::fflush(stdout);
        return;
    }

    // Every reported mode advances the index, listed or not; the system's order is kept.
    DisplayMode mode;
    for (int index = 0; platform.GetDisplayMode(index, mode); ++index)
    {
        if (mode.width < kMinWidth || mode.height < kMinHeight)
            continue;
        if (!IsListed(mode))
        {
            displayModes[displayModeCount] = mode;
            char row[256];
            std::snprintf(row, sizeof row, "%d x %d   %dHz", static_cast<int>(mode.width),
                          static_cast<int>(mode.height), static_cast<int>(mode.refreshRate));
            rows[displayModeCount] = row;
            ++displayModeCount;
        }
        if (displayModeCount >= kMaxDisplayModes)
            break;
    }
}

int FindStoredMode(const DisplayMode* modes, int count, std::int16_t width, std::int16_t height,
                   std::uint8_t refresh)
{
    int exact = -1;
    int sizeOnly = -1;
    for (int i = 0; i < count; ++i)
    {
        if (static_cast<std::int64_t>(modes[i].width) != width ||
            static_cast<std::int64_t>(modes[i].height) != height)
            continue;
        sizeOnly = i;
        // Deliberate: the file keeps the refresh rate in one byte.
        if (static_cast<std::uint8_t>(modes[i].refreshRate) == refresh)
            exact = i;
    }
    return exact >= 0 ? exact : sizeOnly;
}
