// The entry checks as tables: names, link targets, case folds, sizes and modes.
#include "launch/install_entries.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST(InstallEntries, NamesAreCheckedPartByPart)
{
    struct Case
    {
        std::string name;
        NameVerdict verdict;
        std::string joined; // when Fine
    };
    const Case cases[] = {
        {"DAGGER/ARENA2/MAPS.BSA", NameVerdict::Fine, "DAGGER/ARENA2/MAPS.BSA"},
        {"./DAGGER//ARENA2/./", NameVerdict::Fine, "DAGGER/ARENA2"},
        {"DARK\\LFD\\BRIEF1.LFD", NameVerdict::Fine, "DARK/LFD/BRIEF1.LFD"},
        {"caf\xc3\xa9/x", NameVerdict::Fine, "caf\xc3\xa9/x"},
        {"..data", NameVerdict::Fine, "..data"},
        {"/etc/passwd", NameVerdict::Absolute, ""},
        {"\\Windows\\x", NameVerdict::Absolute, ""},
        {"//server/share/x", NameVerdict::Absolute, ""},
        {"C:\\x", NameVerdict::Absolute, ""},
        {"c:x", NameVerdict::Absolute, ""},
        {"a/file:stream", NameVerdict::BadByte, ""},
        {"../x", NameVerdict::DotDot, ""},
        {"a/../../x", NameVerdict::DotDot, ""},
        {"a/..", NameVerdict::DotDot, ""},
        {"a\\..\\..\\x", NameVerdict::DotDot, ""},
        {"", NameVerdict::Empty, ""},
        {"./", NameVerdict::Empty, ""},
        {std::string("a\0b", 3), NameVerdict::BadByte, ""},
        {"a\nb", NameVerdict::BadByte, ""},
        {std::string(256, 'x'), NameVerdict::TooLong, ""},
        {std::string(2000, 'x'), NameVerdict::TooLong, ""},
    };
    // Default limits, under which a 256-byte name is too long and 65 levels are too deep.
    const InstallLimits limits;
    for (const Case& c : cases)
    {
        std::vector<std::string> parts;
        // The parts are filled in only when the name is Fine; JoinParts of a refused name gives
        // the empty string.
        EXPECT_EQ(CheckEntryName(c.name, limits, parts), c.verdict) << c.name;
        EXPECT_EQ(JoinParts(parts), c.joined) << c.name;
    }
    std::string deep;
    // 65 parts of "d"; the trailing slash adds no part, as "./" gives none above.
    for (int i = 0; i < 65; ++i)
        deep += "d/";
    std::vector<std::string> parts;
    EXPECT_EQ(CheckEntryName(deep, limits, parts), NameVerdict::TooDeep);
}

TEST(InstallEntries, LinksMayOnlyPointInside)
{
    struct Case
    {
        std::vector<std::string> link;
        std::string target;
        bool inside;
    };
    const Case cases[] = {
        {{"a", "link"}, "file", true},
        {{"a", "link"}, "../b/file", true},
        {{"a", "b", "link"}, "../../c", true},
        {{"link"}, "sub/dir", true},
        {{"link"}, "..", false},
        {{"a", "link"}, "../../x", false},
        {{"a", "link"}, "/etc/passwd", false},
        {{"a", "link"}, "C:\\Windows", false},
        {{"a", "link"}, "b/../../..", false},
        {{"a", "link"}, "sub/../file", false}, // ".." after a part that may itself be a link
        {{"a", "link"}, "", false},
    };
    // The link is given as the parts of its own path, and the target is resolved from the folder
    // holding it.
    for (const Case& c : cases)
        EXPECT_EQ(LinkTargetInside(c.link, c.target), c.inside) << JoinParts(c.link) << " -> " << c.target;
}

TEST(InstallEntries, CaseFoldsOnlyAsciiLetters)
{
    EXPECT_EQ(FoldName("DAGGER/Arena2"), FoldName("dagger/ARENA2"));
    // É and é differ only outside ASCII, so their UTF-8 bytes are left as they are and the names
    // stay different.
    EXPECT_NE(FoldName("caf\xc3\xa9"), FoldName("CAF\xc3\x89"));
}

TEST(InstallEntries, SizesAgainstTheCaps)
{
    InstallLimits limits;
    limits.maxEntries = 3;
    limits.maxFileBytes = 1000;
    limits.maxTotalBytes = 1500;
    limits.maxRatio = 10;
    limits.ratioFloorBytes = 100;
    InstallTally tally;
    EXPECT_EQ(CheckEntryStart(tally, 1000, limits), SizeVerdict::Fine);
    // A size of -1 means the archive declares none, which passes at the start and is checked while
    // writing.
    EXPECT_EQ(CheckEntryStart(tally, -1, limits), SizeVerdict::Fine);
    EXPECT_EQ(CheckEntryStart(tally, 1001, limits), SizeVerdict::FileTooLarge);
    tally.bytesWritten = 1000;
    // 1000 already written plus 600 goes over the 1500 total, though 600 is under the per-file
    // cap.
    EXPECT_EQ(CheckEntryStart(tally, 600, limits), SizeVerdict::TotalTooLarge);
    // The largest int64 is caught by the per-file cap before any sum with the total could
    // overflow.
    EXPECT_EQ(CheckEntryStart(tally, std::numeric_limits<std::int64_t>::max(), limits),
              SizeVerdict::FileTooLarge);
    tally.entries = 3;
    // Three entries already counted against a cap of three: a fourth is refused.
    EXPECT_EQ(CheckEntryStart(tally, 0, limits), SizeVerdict::TooManyEntries);

    // While writing: the declared size is a ceiling, the ratio only counts past its floor.
    InstallTally running;
    running.bytesWritten = 90;
    // The arguments are the tally, the entry's bytes so far and its declared size; 90 written
    // against 80 declared is too long.
    EXPECT_EQ(CheckEntryProgress(running, 90, 80, limits), SizeVerdict::LongerThanDeclared);
    EXPECT_EQ(CheckEntryProgress(running, 90, -1, limits), SizeVerdict::Fine);
    running.bytesWritten = 500;
    running.sourceBytesRead = 49;
    // 500 written from 49 read is over the ratio of 10; 50 read gives exactly 10, which passes.
    EXPECT_EQ(CheckEntryProgress(running, 500, -1, limits), SizeVerdict::RatioTooHigh);
    running.sourceBytesRead = 50;
    EXPECT_EQ(CheckEntryProgress(running, 500, -1, limits), SizeVerdict::Fine);
    running.bytesWritten = 1501;
    running.sourceBytesRead = 1501;
    // Here the entry's 900 bytes pass but the 1501 written in all are over 1500; the ratio of 1501
    // to 1501 is 1.
    EXPECT_EQ(CheckEntryProgress(running, 900, -1, limits), SizeVerdict::TotalTooLarge);
    // Both caps are passed here, and the per-file verdict is the one given.
    EXPECT_EQ(CheckEntryProgress(running, 1001, -1, limits), SizeVerdict::FileTooLarge);

    // At the end: a short entry is damaged, not padded.
    EXPECT_EQ(CheckEntryEnd(10, 20), SizeVerdict::ShorterThanDeclared);
    EXPECT_EQ(CheckEntryEnd(20, 20), SizeVerdict::Fine);
    EXPECT_EQ(CheckEntryEnd(20, -1), SizeVerdict::Fine);
}

TEST(InstallEntries, InstalledModesAreTheOwnersToChange)
{
    // The owner always gains write; 0555 folders become 0755.
    EXPECT_EQ(InstalledMode(0444, false), 0644u);
    EXPECT_EQ(InstalledMode(0555, true), 0755u);
    EXPECT_EQ(InstalledMode(0755, false), 0755u);
    // Setuid and the group and others' write bits are dropped, leaving 0755.
    EXPECT_EQ(InstalledMode(04777, false), 0755u);
    // A folder always gets the owner's read, write and search, even from mode 0.
    EXPECT_EQ(InstalledMode(0, true), 0700u);
    // A folder's group read brings group search with it, so 0640 becomes 0750.
    EXPECT_EQ(InstalledMode(0640, true), 0750u);
}

TEST(InstallEntries, ShownSizes)
{
    // Decimal units with one decimal place: 1,400,000 bytes is 1.4 MB, not MiB.
    EXPECT_EQ(ShownSize(850), "850 B");
    EXPECT_EQ(ShownSize(1400000), "1.4 MB");
    EXPECT_EQ(ShownSize(2100000000), "2.1 GB");
}
} // namespace
