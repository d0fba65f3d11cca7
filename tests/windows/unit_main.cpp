// The Windows unit tests' entry: the shared tables run as they are, except the tests of what Linux
// does without a toolkit display (on Windows the display functions need none).
#include <gtest/gtest.h>

#include <string>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const std::string linuxOnly = "DisplayModeListWithoutToolkit.*";
    std::string filter = GTEST_FLAG_GET(filter);
    filter += filter.find('-') == std::string::npos ? "-" + linuxOnly : ":" + linuxOnly;
    GTEST_FLAG_SET(filter, filter);
    return RUN_ALL_TESTS();
}
