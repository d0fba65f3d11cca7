// The XRandR display pieces and the mode list on real X servers that run-xrandr-tests.sh starts.
// Each suite expects the server state of its scenario; the script picks the suite with --gtest_filter.
#include "pages/display_modes.h"
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct ListResult
{
    std::vector<std::string> rows;
    std::string output;
};

ListResult ListModes()
{
    displayModeCount = 0;
    std::string rows[kMaxDisplayModes];
    testing::internal::CaptureStdout();
    ListDisplayModes(rows);
    ListResult result;
    result.output = testing::internal::GetCapturedStdout();
    result.rows.assign(rows, rows + displayModeCount);
    return result;
}

std::vector<DisplayAdapter> AllAdapters()
{
    std::vector<DisplayAdapter> adapters;
    DisplayAdapter adapter;
    while (adapters.size() < 100 &&
           GetPlatform().GetDisplayAdapter(static_cast<int>(adapters.size()), adapter))
        adapters.push_back(adapter);
    return adapters;
}

std::vector<DisplayMode> AllModes()
{
    std::vector<DisplayMode> modes;
    DisplayMode mode;
    while (modes.size() < 1000 && GetPlatform().GetDisplayMode(static_cast<int>(modes.size()), mode))
        modes.push_back(mode);
    return modes;
}

std::string Text(const DisplayMode& m)
{
    return std::to_string(m.width) + "x" + std::to_string(m.height) + "@" + std::to_string(m.refreshRate);
}

std::vector<std::string> Texts(const std::vector<DisplayMode>& modes)
{
    std::vector<std::string> texts;
    for (const DisplayMode& m : modes)
        texts.push_back(Text(m));
    return texts;
}

// The dummy driver's sixteen outputs; only DUMMY0 has a monitor.
void ExpectDummyOutputs(const std::vector<DisplayAdapter>& adapters, int primaryIndex)
{
    ASSERT_EQ(adapters.size(), 16u);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(adapters[i].name, "DUMMY" + std::to_string(i));
        EXPECT_EQ(adapters[i].primary, i == primaryIndex) << adapters[i].name;
    }
}

// tests/xorg/dummy-modes.conf, written out by hand. Xorg sorts an output's modes: the preferred
// one (the screen's first) first, then by area, larger first, then by rate, higher first; the
// double-scan and interlaced modes the script adds over RandR follow in the order added.
const std::vector<std::string> kDummyModes = {
    "1024x768@50",  // preferred
    "1920x1080@50", // 50.00 Hz
    "1280x1024@50", // 50.02 Hz
    "1280x1024@50", // 49.78 Hz rounds to the same rate
    "1280x720@144", // 144.00 Hz
    "1024x768@100", // 100.00 Hz
    "800x600@50",   // 50.00 Hz
    "640x480@67",   // 66.67 Hz
    "640x350@100",  // below the floor
    "512x384@100",  // the floor itself
    "511x384@100",  // below the floor
    "512x383@100",  // below the floor
    "320x240@120",  // below the floor
    "640x480@60",   // double-scan: 59.94 Hz with vtotal counted twice
    "1920x1080@60", // interlaced: 60.00 Hz with vtotal counted half
};

TEST(XrandrDummy, OutputsAreTheAdaptersAndOnlyAConnectedOneHasAMonitor)
{
    ExpectDummyOutputs(AllAdapters(), 0);
    int error = -1;
    EXPECT_TRUE(GetPlatform().AdapterHasMonitor("DUMMY0", error));
    EXPECT_FALSE(GetPlatform().AdapterHasMonitor("DUMMY1", error));
    EXPECT_EQ(error, 0);
    error = -1;
    EXPECT_FALSE(GetPlatform().AdapterHasMonitor("DUMMY16", error));
    EXPECT_EQ(error, 0);
}

TEST(XrandrDummy, ModesComeInTheServersOrderWithXrandrsRates)
{
    EXPECT_EQ(Texts(AllModes()), kDummyModes);
}

TEST(XrandrDummy, ListHoldsTheConfigsModesAboveTheFloorOnce)
{
    const ListResult list = ListModes();
    EXPECT_EQ(list.output, "");
    const std::vector<std::string> expected = {
        "1024 x 768   50Hz",  "1920 x 1080   50Hz", "1280 x 1024   50Hz", "1280 x 720   144Hz",
        "1024 x 768   100Hz", "800 x 600   50Hz",   "640 x 480   67Hz",   "512 x 384   100Hz",
        "640 x 480   60Hz",   "1920 x 1080   60Hz",
    };
    EXPECT_EQ(list.rows, expected);
}

// `xrandr --output DUMMY3 --primary`: the search stops at a primary output without a monitor.
TEST(XrandrDummyPrimaryDisconnected, ListIsEmptyAndTheLineIsPrinted)
{
    ExpectDummyOutputs(AllAdapters(), 3);
    const ListResult list = ListModes();
    EXPECT_EQ(list.output, "EnumDisplayDevices failed:0\n");
    EXPECT_TRUE(list.rows.empty());
}

// `xrandr --noprimary`: the last output, DUMMY15, is used, and it has no monitor.
TEST(XrandrDummyNoPrimary, TheLastOutputIsUsed)
{
    ExpectDummyOutputs(AllAdapters(), -1);
    const ListResult list = ListModes();
    EXPECT_EQ(list.output, "EnumDisplayDevices failed:0\n");
    EXPECT_TRUE(list.rows.empty());
}

// Xvfb has one output, "screen", not marked primary, with one mode and no timings.
TEST(XrandrXvfb, TheOneModeIsListedAtZeroHz)
{
    const std::vector<DisplayAdapter> adapters = AllAdapters();
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters[0].name, "screen");
    EXPECT_FALSE(adapters[0].primary);
    EXPECT_EQ(Texts(AllModes()), std::vector<std::string>{"1280x1024@0"});

    const ListResult list = ListModes();
    EXPECT_EQ(list.output, "");
    EXPECT_EQ(list.rows, std::vector<std::string>{"1280 x 1024   0Hz"});
}

// Xvfb -extension RANDR: the toolkit runs, there is no adapter.
TEST(XrandrNoRandr, NoAdapterAndTheLine)
{
    EXPECT_TRUE(AllAdapters().empty());
    EXPECT_TRUE(AllModes().empty());
    const ListResult list = ListModes();
    EXPECT_EQ(list.output, "EnumDisplayDevices failed:0\n");
    EXPECT_TRUE(list.rows.empty());
}
} // namespace

// The platform reads GTK's own X connection, so the toolkit starts first, as in the launcher.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "The toolkit did not start on DISPLAY=%s\n", display ? display : "(unset)");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
