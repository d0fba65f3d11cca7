// The atomic save on Windows, on the real file system: the exact bytes, nothing left beside the
// file, and the old file whole when a step fails (a move that the system refuses included).
#include "platform/platform.h"

#include "windows/windows_temp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

using windows_test::ReadFile;
using windows_test::TempFolder;
using windows_test::WriteFile;

namespace
{
bool Save(const std::string& path, const std::string& bytes, std::string& reason)
{
    return GetRealPlatform().SaveFileAtomically(path, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size(), reason);
}

std::vector<std::string> Entries(const TempFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TempFolder::Wide(folder.Path())))
        names.push_back(entry.path().filename().string());
    return names;
}

// Binary bytes: a text-mode write would turn "\n" into "\r\n" and stop reading at 0x1A.
const std::string kRecord = std::string("\x01\x00\x00\x00\n\r\x1a\xff", 8) + std::string(520, '\0');
} // namespace

TEST(WindowsSave, WritesTheExactBytesAndReplacesTheOldFile)
{
    TempFolder dir;
    const std::string file = dir / "Brannox.set";
    std::string reason;
    ASSERT_TRUE(Save(file, kRecord, reason)) << reason;
    EXPECT_EQ(ReadFile(file), kRecord);
    ASSERT_TRUE(Save(file, "new", reason)) << reason;
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"Brannox.set"});
}

TEST(WindowsSave, AFailedStepKeepsTheOldFileWholeAndLeavesNothingBeside)
{
    struct Case
    {
        const char* what;
        std::function<HANDLE(const std::string&)> arrange; // returns a handle to close afterwards
    };
    const std::vector<Case> cases = {
        // Another program has the file open without letting it be replaced: the move is refused.
        {"held open",
         [](const std::string& file)
         {
             return CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
         }},
        {"read-only",
         [](const std::string& file)
         {
             SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
             return INVALID_HANDLE_VALUE;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string file = dir / "Corvane.set";
        WriteFile(file, kRecord);
        const HANDLE held = c.arrange(file);

        std::string reason;
        EXPECT_FALSE(Save(file, "torn?", reason));
        EXPECT_FALSE(reason.empty());

        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(ReadFile(file), kRecord);
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"Corvane.set"});
    }
}

TEST(WindowsSave, AFolderInThePlaceOfTheFileOrNoFolderAtAllIsReported)
{
    TempFolder dir;
    ASSERT_TRUE(CreateDirectoryA((dir / "Brannox.set").c_str(), nullptr));
    std::string reason;
    EXPECT_FALSE(Save(dir / "Brannox.set", kRecord, reason));
    EXPECT_EQ(reason, "not a regular file");
    reason.clear();
    EXPECT_FALSE(Save(dir / "missing\\Brannox.set", kRecord, reason));
    EXPECT_FALSE(reason.empty());
}
