// Display adapters, monitors and modes from XRandR on the toolkit's own X display.
#include "platform/linux/linux_platform.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
struct Output
{
    std::string name;
    bool primary = false;
    bool connected = false;
    std::vector<DisplayMode> modes; // in the server's order
};

// As xrandr computes it: a double-scan mode draws every line twice, an interlaced one
// draws half of them per field. Xvfb reports a mode without timings: 0 Hz.
std::uint32_t RefreshRate(const XRRModeInfo& info)
{
    double vTotal = info.vTotal;
    if (info.modeFlags & RR_DoubleScan)
        vTotal *= 2;
    if (info.modeFlags & RR_Interlace)
        vTotal /= 2;
    if (info.hTotal == 0 || vTotal == 0)
        return 0;
    const double rate = std::round(static_cast<double>(info.dotClock) / (info.hTotal * vTotal));
    return rate > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                            : static_cast<std::uint32_t>(rate);
}

std::vector<DisplayMode> OutputModes(const XRRScreenResources& resources, const XRROutputInfo& info)
{
    std::vector<DisplayMode> modes;
    for (int m = 0; m < info.nmode; ++m)
    {
        for (int k = 0; k < resources.nmode; ++k)
        {
            const XRRModeInfo& mode = resources.modes[k];
            if (mode.id == info.modes[m])
            {
                modes.push_back({mode.width, mode.height, RefreshRate(mode)});
                break;
            }
        }
    }
    return modes;
}

// Only the display GTK itself opened is used: a second connection would cost start-up time
// and could reach another server, and on a non-X11 backend Xlib is never called.
std::vector<Output> ReadOutputs()
{
    std::vector<Output> outputs;
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay))
        return outputs;
    Display* display = gdk_x11_display_get_xdisplay(gdkDisplay);

    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
        major < 1 || (major == 1 && minor < 2))
        return outputs;

    // GDK ends the program on an untrapped X error; a refused request only means fewer adapters.
    gdk_x11_display_error_trap_push(gdkDisplay);
    const Window root = DefaultRootWindow(display);
    // The current configuration only: XRRGetScreenResources would make the server probe
    // every output, which can take a noticeable time at start-up.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (resources != nullptr)
    {
        const RROutput primary = XRRGetOutputPrimary(display, root);
        for (int i = 0; i < resources->noutput; ++i)
        {
            XRROutputInfo* info = XRRGetOutputInfo(display, resources, resources->outputs[i]);
            if (info == nullptr)
                continue;
            Output output;
            output.name.assign(info->name, info->nameLen);
            output.primary = resources->outputs[i] == primary;
            output.connected = info->connection == RR_Connected;
            output.modes = OutputModes(*resources, *info);
            XRRFreeOutputInfo(info);
            outputs.push_back(std::move(output));
        }
        XRRFreeScreenResources(resources);
    }
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    return outputs;
}

// Read once per run: the mode list is built once, and each question must not cost a round trip.
const std::vector<Output>& Outputs()
{
    static const std::vector<Output> outputs = ReadOutputs();
    return outputs;
}

// The modes belong to "the current display": the primary output, or the last output when none
// is primary. The mode list picks its adapter by the same rule over this same cached list, so
// the modes it enumerates are those of the adapter whose monitor it checked.
const Output* CurrentOutput()
{
    const std::vector<Output>& outputs = Outputs();
    for (const Output& output : outputs)
    {
        if (output.primary)
            return &output;
    }
    return outputs.empty() ? nullptr : &outputs.back();
}
} // namespace

bool LinuxPlatform::GetDisplayAdapter(int index, DisplayAdapter& adapter)
{
    const std::vector<Output>& outputs = Outputs();
    if (index < 0 || static_cast<std::size_t>(index) >= outputs.size())
        return false;
    adapter.name = outputs[index].name;
    adapter.primary = outputs[index].primary;
    return true;
}

// A connected output has a monitor. An output that is not connected, or a name no output has,
// comes with no system error number: 0.
bool LinuxPlatform::AdapterHasMonitor(const std::string& adapterName, int& errorNumber)
{
    for (const Output& output : Outputs())
    {
        if (output.name == adapterName && output.connected)
            return true;
    }
    errorNumber = 0;
    return false;
}

bool LinuxPlatform::GetDisplayMode(int index, DisplayMode& mode)
{
    const Output* output = CurrentOutput();
    if (output == nullptr || index < 0 || static_cast<std::size_t>(index) >= output->modes.size())
        return false;
    mode = output->modes[index];
    return true;
}
