// The display-mode list over a faked display: adapter choice, floor, repeats, cap, row texts.
#include "pages/display_modes.h"
#include "tests/fakes/fake_platform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// One parameterised case: the adapters the fake enumerates, which of them answer the monitor
// query, the modes in report order, and what the list must produce.
struct ModeListCase
{
    const char* name;
    std::vector<DisplayAdapter> adapters;
    std::vector<std::string> withMonitor; // adapters that have a first monitor
    // Written out only when the asked adapter is not in withMonitor.
    int monitorError;                     // error number of a failed monitor query
    std::vector<DisplayMode> reported;    // what the system reports, in its order
    std::vector<std::string> rows;        // expected rows, written out
    std::string output;                   // expected standard output
    std::string askedAdapter;             // the adapter whose monitor is queried ("" for none)
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const ModeListCase& c)
{
    return out << c.name;
}

// Widths 640, 648, up to 640 + 8 × 69 = 1192, all at 480 and 60 Hz, so no two repeat and six more
// than the 64-row cap are offered.
std::vector<DisplayMode> SeventyDistinctModes()
{
    std::vector<DisplayMode> modes;
    for (std::uint32_t i = 0; i < 70; ++i)
        modes.push_back({640 + 8 * i, 480, 60});
    return modes;
}

// The rows for widths 640 to 640 + 8 × 63 = 1144, in the "W x H   RHz" form with three spaces
// before the rate.
std::vector<std::string> RowsOfFirst64()
{
    std::vector<std::string> rows;
    for (int i = 0; i < 64; ++i)
        rows.push_back(std::to_string(640 + 8 * i) + " x 480   60Hz");
    return rows;
}

// The floor needs both a width of at least 512 and a height of at least 384: 511x384, 512x383,
// 640x350 and 320x200 are dropped, 512x384 kept. Repeats are dropped even when not adjacent
// (800x600 at 60 Hz again at index 5), while a different rate (75 Hz) or swapped sides (600x800)
// give new rows in first-seen order.
const std::vector<ModeListCase> kCases = {
    {"FloorKeeps512x384Only",
     {{"A", true}},
     {"A"},
     0,
     {{511, 384, 60}, {512, 383, 60}, {512, 384, 60}, {640, 350, 70}, {320, 200, 70}, {800, 600, 60}},
     {"512 x 384   60Hz", "800 x 600   60Hz"},
     "",
     "A"},
    {"RepeatsGiveOneRowAndRatesStaySeparate",
     {{"A", true}},
     {"A"},
     0,
     {{800, 600, 60},
      {800, 600, 60},
      {800, 600, 60},
      {1024, 768, 75},
      {1024, 768, 60},
      {800, 600, 60},
      {800, 600, 75},
      {600, 800, 60}},
     {"800 x 600   60Hz", "1024 x 768   75Hz", "1024 x 768   60Hz", "800 x 600   75Hz", "600 x 800   60Hz"},
     "",
     "A"},
    {"SeventyModesGiveTheFirst64", {{"A", true}}, {"A"}, 0, SeventyDistinctModes(), RowsOfFirst64(), "", "A"},
    {"ZeroRateIsARow",
     {{"screen", false}},
     {"screen"},
     0,
     {{1280, 1024, 0}},
     {"1280 x 1024   0Hz"},
     "",
     "screen"},
    {"PrimaryEndsTheAdapterSearch",
     {{"A", false}, {"B", true}, {"C", false}},
     {"A", "B", "C"},
     0,
     {{1024, 768, 60}},
     {"1024 x 768   60Hz"},
     "",
     "B"},
    {"NoPrimaryUsesTheLastAdapter",
     {{"A", false}, {"B", false}, {"C", false}},
     {"C"},
     0,
     {{1024, 768, 60}},
     {"1024 x 768   60Hz"},
     "",
     "C"},
    {"NoAdapterPrintsZero", {}, {}, 0, {{1024, 768, 60}}, {}, "EnumDisplayDevices failed:0\n", ""},
    {"NoMonitorPrintsTheError",
     {{"A", true}},
     {},
     1168,
     {{1024, 768, 60}},
     {},
     "EnumDisplayDevices failed:1168\n",
     "A"},
    {"FirstModeQueryFailingGivesNothing", {{"A", true}}, {"A"}, 0, {}, {}, "", "A"},
};

// The mode table and its count are globals filled by ListDisplayModes, so each case starts its
// count at zero, whatever an earlier case left.
class DisplayModeList : public testing::TestWithParam<ModeListCase>
{
protected:
    void SetUp() override { displayModeCount = 0; }
};

TEST_P(DisplayModeList, FollowsTheSystemsReport)
{
    const ModeListCase& c = GetParam();
    std::vector<int> adapterQueries;
    std::vector<std::string> monitorQueries;
    int modeQueries = 0;

    FakePlatform fake;
    // Every hook records its queries, and the test body compares them afterwards.
    fake.displayAdapter = [&](int index, DisplayAdapter& adapter)
    {
        adapterQueries.push_back(index);
        // Any index past the list fails, so with no primary the search reads A, B and C and then
        // fails at index 3.
        if (index < 0 || index >= static_cast<int>(c.adapters.size()))
            return false;
        adapter = c.adapters[index];
        return true;
    };
    fake.adapterHasMonitor = [&](const std::string& name, int& error)
    {
        monitorQueries.push_back(name);
        for (const std::string& n : c.withMonitor)
        {
            if (n == name)
                return true;
        }
        // The error number is set only on failure, as the real query reports it.
        error = c.monitorError;
        return false;
    };
    fake.displayMode = [&](int index, DisplayMode& mode)
    {
        // Mode indexes must run 0, 1, 2 without gaps or restarts.
        EXPECT_EQ(index, modeQueries) << "modes are asked for in order from 0";
        ++modeQueries;
        if (index < 0 || index >= static_cast<int>(c.reported.size()))
            return false;
        mode = c.reported[index];
        return true;
    };
    // The list is built through the fake for as long as guard lives.
    ScopedPlatform guard(fake);

    // Rows past displayModeCount must keep this marker, showing that nothing writes beyond the
    // rows it counts.
    std::string rows[kMaxDisplayModes];
    for (std::string& row : rows)
        row = "untouched";
    // Failure lines go to standard output, and success cases expect it to stay empty.
    testing::internal::CaptureStdout();
    ListDisplayModes(rows);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);

    // An assertion, not an expectation, so the loop below never reads past c.rows.
    ASSERT_EQ(displayModeCount, static_cast<int>(c.rows.size()));
    for (int i = 0; i < displayModeCount; ++i)
    {
        EXPECT_EQ(rows[i], c.rows[i]) << "row " << i;
        const DisplayMode& entry = displayModes[i];
        // The global table must hold the same modes as the text rows, entry for entry.
        EXPECT_EQ(rows[i], std::to_string(entry.width) + " x " + std::to_string(entry.height) + "   " +
                               std::to_string(entry.refreshRate) + "Hz")
            << "table entry " << i << " differs from its row";
    }
    for (int i = displayModeCount; i < kMaxDisplayModes; ++i)
        EXPECT_EQ(rows[i], "untouched") << "row " << i;

    // The monitor query is made once, for the chosen adapter, or never when there is no adapter.
    if (c.askedAdapter.empty())
        EXPECT_TRUE(monitorQueries.empty());
    else
        EXPECT_EQ(monitorQueries, std::vector<std::string>{c.askedAdapter});

    // The adapter search stops at the primary, else at the first failing index.
    const std::size_t searched = c.adapters.size();
    // Without a primary, every adapter is asked for plus one failing index; with the primary at
    // index 1, as in PrimaryEndsTheAdapterSearch, the count is 2.
    std::size_t expectedAdapterQueries = searched + 1;
    for (std::size_t i = 0; i < searched; ++i)
    {
        if (c.adapters[i].primary)
        {
            expectedAdapterQueries = i + 1;
            break;
        }
    }
    // For NoAdapterPrintsZero, searched is 0, so exactly one query, index 0, is made and fails.
    EXPECT_EQ(adapterQueries.size(), expectedAdapterQueries);

    // No modes are asked for after a failed monitor query, none after the 64th row.
    if (!c.output.empty())
        EXPECT_EQ(modeQueries, 0);
    else if (displayModeCount == kMaxDisplayModes)
        EXPECT_EQ(modeQueries, kMaxDisplayModes);
    else
        EXPECT_EQ(modeQueries, static_cast<int>(c.reported.size()) + 1);
}

// The case name becomes the test name, which is why the names use no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayModeList, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ModeListCase>& param) { return param.param.name; });

// The real platform in a process that never started the toolkit: there is no X display to ask,
// so there is no adapter and the list stays empty.
TEST(DisplayModeListWithoutToolkit, NoDisplayMeansNoAdapterAndTheLine)
{
    // Index 0 already fails for both adapters and modes.
    DisplayAdapter adapter;
    EXPECT_FALSE(GetPlatform().GetDisplayAdapter(0, adapter));
    DisplayMode mode;
    EXPECT_FALSE(GetPlatform().GetDisplayMode(0, mode));

    // No fixture resets the global count here, so the test does it.
    displayModeCount = 0;
    std::string rows[kMaxDisplayModes];
    testing::internal::CaptureStdout();
    ListDisplayModes(rows);
    // The same line as the fake's NoAdapterPrintsZero case.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "EnumDisplayDevices failed:0\n");
    EXPECT_EQ(displayModeCount, 0);
}
} // namespace
