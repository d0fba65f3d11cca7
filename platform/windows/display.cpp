// Display adapters, monitors and modes from EnumDisplayDevicesA and EnumDisplaySettingsA, asked as
// the mode list asks them: adapters by index with no device name, the chosen adapter's first
// monitor, then the modes of the display the calling thread runs on.
#include "platform/windows/windows_platform.h"

#include <windows.h>

namespace
{
// One record for a whole listing, zeroed once at its first mode: the system fills it each time.
DEVMODEA modeRecord;
} // namespace

bool WindowsPlatform::GetDisplayAdapter(int index, DisplayAdapter& adapter)
{
    DISPLAY_DEVICEA device = {};
    device.cb = sizeof device;
    if (!EnumDisplayDevicesA(nullptr, static_cast<DWORD>(index), &device, 0))
        return false;
    adapter.name = device.DeviceName;
    adapter.primary = (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
    return true;
}

bool WindowsPlatform::AdapterHasMonitor(const std::string& adapterName, int& errorNumber)
{
    DISPLAY_DEVICEA monitor = {};
    monitor.cb = sizeof monitor;
    if (EnumDisplayDevicesA(adapterName.c_str(), 0, &monitor, 0))
        return true;
    errorNumber = static_cast<int>(GetLastError());
    return false;
}

bool WindowsPlatform::GetDisplayMode(int index, DisplayMode& mode)
{
    if (index == 0)
    {
        modeRecord = DEVMODEA{};
        modeRecord.dmSize = sizeof modeRecord;
    }
    if (!EnumDisplaySettingsA(nullptr, static_cast<DWORD>(index), &modeRecord))
        return false;
    mode.width = modeRecord.dmPelsWidth;
    mode.height = modeRecord.dmPelsHeight;
    mode.refreshRate = modeRecord.dmDisplayFrequency;
    return true;
}
