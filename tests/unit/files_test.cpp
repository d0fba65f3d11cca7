// Game-file lookup as the checks use it: the case of names forgiven, only regular files found.
#include "platform/files.h"

#include "support/byte_files.h"
#include "support/launcher_state.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

using namespace test_support;
namespace fs = std::filesystem;

// The result is the path under the folder as spelled on disk, not in the wanted spelling.
TEST(GameFileLookup, MatchesNamesAsTheGameShipsThem)
{
    // found is relative to the folder; a present value is compared with folder + "/" + found.
    const struct
    {
        const char* name;
        std::function<void(const std::string&)> make; // builds the folder's contents
        const char* wanted;
        std::optional<std::string> found; // the path below the folder, or nothing
    } cases[] = {
        {"exact name", [](const std::string& d) { WriteFile(d + "/MAPS.BSA"); }, "MAPS.BSA", "MAPS.BSA"},
        {"lower case", [](const std::string& d) { WriteFile(d + "/maps.bsa"); }, "MAPS.BSA", "maps.bsa"},
        {"mixed case", [](const std::string& d) { WriteFile(d + "/Maps.Bsa"); }, "MAPS.BSA", "Maps.Bsa"},
        {"first variant in byte order",
         [](const std::string& d)
         {
             // With no exact name, the variant first in byte order wins: 'M' (0x4D) sorts before
             // 'm' (0x6D), so "Maps.bsa" precedes "maps.bsa" and "mAPS.BSA".
             WriteFile(d + "/maps.bsa");
             WriteFile(d + "/Maps.bsa");
             WriteFile(d + "/mAPS.BSA");
         },
         "MAPS.BSA", "Maps.bsa"},
        {"exact name before variants",
         [](const std::string& d)
         {
             // When the exact name exists it is returned, whatever variants sit beside it.
             WriteFile(d + "/Maps.bsa");
             WriteFile(d + "/MAPS.BSA");
         },
         "MAPS.BSA", "MAPS.BSA"},
        {"no prefix match", [](const std::string& d) { WriteFile(d + "/MAPS.BSA.bak"); }, "MAPS.BSA",
         std::nullopt},
        {"empty folder", [](const std::string&) {}, "MAPS.BSA", std::nullopt},
        {"a folder of that name", [](const std::string& d) { MakeFolder(d + "/MAPS.BSA"); }, "MAPS.BSA",
         std::nullopt},
        {"a FIFO of that name never blocks", [](const std::string& d) { MakeFifo(d + "/MAPS.BSA"); },
         "MAPS.BSA", std::nullopt},
        {"a socket of that name", [](const std::string& d) { MakeSocket(d + "/MAPS.BSA"); }, "MAPS.BSA",
         std::nullopt},
        {"a dangling link", [](const std::string& d) { fs::create_symlink(d + "/gone", d + "/MAPS.BSA"); },
         "MAPS.BSA", std::nullopt},
        {"a link to a file",
         [](const std::string& d)
         {
             // A link to a regular file counts, and the link's own name is returned, not its
             // target.
             WriteFile(d + "/real");
             fs::create_symlink(d + "/real", d + "/maps.bsa");
         },
         "MAPS.BSA", "maps.bsa"},
        {"subfolder exact", [](const std::string& d) { WriteFile(d + "/LFD/BRIEF1.LFD"); }, "LFD/BRIEF1.LFD",
         "LFD/BRIEF1.LFD"},
        {"subfolder in lower case", [](const std::string& d) { WriteFile(d + "/lfd/brief1.lfd"); },
         "LFD/BRIEF1.LFD", "lfd/brief1.lfd"},
        {"only directly in the folder", [](const std::string& d) { WriteFile(d + "/BRIEF1.LFD"); },
         "LFD/BRIEF1.LFD", std::nullopt},
        {"subfolder is a file", [](const std::string& d) { WriteFile(d + "/LFD"); }, "LFD/BRIEF1.LFD",
         std::nullopt},
    };
    // Each case gets a new temporary folder, so files from one case never meet another.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::string folder = temp / "data";
        MakeFolder(folder);
        c.make(folder);
        // wanted may name a subfolder; each part is matched regardless of case, and the file must
        // sit in that subfolder, not directly in the folder.
        const std::optional<std::string> found = FindGameFile(folder, c.wanted);
        if (c.found)
            EXPECT_EQ(found, folder + "/" + *c.found);
        else
            EXPECT_EQ(found, std::nullopt);
    }
}

// A path as a line of report text: UTF-8 kept, every other byte and every control escaped.
TEST(PathForText, KeepsUtf8AndEscapesTheRest)
{
    const struct
    {
        const char* name;
        std::string bytes;
        std::string text;
    } rows[] = {
        {"plain", "/home/user/DAGGER", "/home/user/DAGGER"},
        {"UTF-8 kept", "/home/jos\xc3\xa9/\xe6\x97\xa5/\xf0\x9f\x8e\xae",
         "/home/jos\xc3\xa9/\xe6\x97\xa5/\xf0\x9f\x8e\xae"},
        {"Latin-1 byte", "/games/caf\xe9", "/games/caf\\xe9"},
        {"backslash kept", "C:\\Dark", "C:\\Dark"},
        {"newline", "/a\nSelected engine: x", "/a\\nSelected engine: x"},
        {"tab, return, escape, delete", std::string("\t\r\x1b\x7f", 4), "\\t\\r\\x1b\\x7f"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"cut short", "ab\xe2\x82", "ab\\xe2\\x82"},
        {"lone continuation", "\x80x", "\\x80x"},
        {"C1 next line",
         "a\xc2\x85"
         "b",
         "a\\u0085b"},
        {"line and paragraph separators", "\xe2\x80\xa8\xe2\x80\xa9", "\\u2028\\u2029"},
    };
    // The name follows a failure, since all rows share one test.
    for (const auto& row : rows)
        EXPECT_EQ(PathForText(row.bytes), row.text) << row.name;
}

TEST(ReadRegularFile, ReadsWholeFilesAndStopsAtTheCap)
{
    // The buffer starts at the file's size (at least 4 kB) and grows to the cap: sizes on both
    // sides of those steps, under a cap far above them and under one they cross.
    const TempFolder folder;
    const struct
    {
        std::size_t size;
        std::size_t cap;
    } rows[] = {{0, 1 << 20},      {1, 1 << 20}, {4095, 1 << 20}, {4096, 1 << 20}, {4097, 1 << 20},
                {100000, 1 << 20}, {4999, 5000}, {5000, 5000},    {5001, 5000},    {20000, 5000}};
    for (const auto& row : rows)
    {
        // Every row writes its bytes to the same file path.
        const std::string path = folder.Path() + "/file";
        Bytes bytes(row.size);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        WriteBytes(path, bytes);
        std::vector<std::uint8_t> read;
        std::string reason;
        // Reaching the cap still counts as a read: 20000 bytes under a cap of 5000 gives Read with
        // the first 5000 bytes.
        ASSERT_EQ(ReadRegularFile(path, row.cap, read, reason), FileRead::Read) << row.size << ": " << reason;
        // The file is read whole below the cap and cut at it: 4999 under 5000 gives 4999 bytes,
        // and 5001 gives 5000.
        const std::size_t expected = std::min(row.size, row.cap);
        EXPECT_EQ(read, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(expected)))
            << row.size << " bytes under a cap of " << row.cap;
    }
}
