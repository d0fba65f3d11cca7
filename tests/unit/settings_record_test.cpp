// The two settings records byte for byte: the same tables on every system.
#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include "support/byte_files.h"
#include "support/settings_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace test_support;

// The whole encoded default record must equal the byte table kept with the tests, so a changed
// default value or a moved field fails here before any file is touched.
TEST(BrannoxRecord, DefaultsHaveTheExactBytes)
{
    const auto bytes = EncodeBrannox(DefaultBrannoxSettings());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), BrannoxDefaultBytes());
}

TEST(CorvaneRecord, DefaultHasTheExactBytes)
{
    const auto bytes = EncodeCorvane(DefaultCorvaneSettings());
    Bytes expected(kCorvaneFileSize, 0);
    // Seven characters and their terminator make the 8 bytes copied; every other byte of the
    // default Corvane record stays zero.
    std::memcpy(expected.data(), "C:\\Dark", 8);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
}

TEST(BrannoxRecord, FieldsSitAtTheirOffsetsLittleEndian)
{
    BrannoxSettings s = DefaultBrannoxSettings();
    s.header = 0x04030201;
    s.textureFilter = -1;
    s.aux = 200;
    s.flags = 0x1004;
    s.videoWidth = -2;
    s.videoHeight = 0x0300;
    s.videoRefresh = 144;
    const auto b = EncodeBrannox(s);
    // The header takes bytes 0 to 3 in little-endian order, so 0x04030201 is stored as 1, 2, 3, 4.
    EXPECT_EQ((Bytes{b[0], b[1], b[2], b[3]}), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(b[516], 0xFF);
    EXPECT_EQ(b[517], 200);
    EXPECT_EQ((Bytes{b[518], b[519]}), (Bytes{0x04, 0x10}));
    // Signed values are stored in two's complement: -1 as 0xFF and -2 as FE FF, low byte first.
    EXPECT_EQ((Bytes{b[520], b[521]}), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ((Bytes{b[522], b[523]}), (Bytes{0x00, 0x03}));
    EXPECT_EQ(b[524], 144);
}

TEST(FieldText, StoreRefusesWhatDoesNotFitAndKeepsTheTail)
{
    char field[8];
    std::memcpy(field, "abcdefg", 8);
    // Eight characters and their terminator need 9 bytes, one more than the field has, so the
    // store is refused and the field keeps its old text.
    EXPECT_FALSE(StoreFieldText(field, "12345678"));
    EXPECT_EQ(FieldText(field), "abcdefg");
    EXPECT_TRUE(StoreFieldText(field, "1234567"));
    EXPECT_TRUE(StoreFieldText(field, "xy"));
    EXPECT_EQ(FieldText(field), "xy");
    // Storing "xy" writes only x, y and a terminator into bytes 0 to 2, so the 5 left at byte 4 by
    // "1234567" is still there.
    EXPECT_EQ(field[4], '5');
}
