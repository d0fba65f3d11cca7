// Folder paths as the settings files store them on Windows: in the ANSI code page, by the short
// name when the code page cannot name the folder, refused when neither works; and the stored bytes
// open the folder's files with the C runtime's 8-bit functions, as the engines will.
#include "platform/path_text.h"
#include "platform/windows/folders.h"

#include "windows/windows_temp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

using windows_test::TempFolder;

namespace
{
std::wstring WideOf(const std::string& ansi)
{
    return TempFolder::Wide(ansi);
}

bool OpensWithTheCRuntime(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}
} // namespace

// Wine and a Western European Windows both use code page 1252; the names below are chosen for it.
class AnsiFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (GetACP() != 1252)
            GTEST_SKIP() << "the names here are for code page 1252; this system uses " << GetACP();
    }
    TempFolder dir;
};

TEST_F(AnsiFolders, FoldersAreStoredInTheCodePageOrByTheirShortNames)
{
    struct Case
    {
        const char* what;
        std::wstring name;
        bool exact; // stored by its own name rather than its short one
    };
    const Case cases[] = {
        {"plain", L"Arena2", true},
        {"a code-page letter", L"Caf\u00e9 Daten", true},
        {"outside the code page", L"\u0394\u03b1\u03b3\u03b3\u03b5\u03c1", false},
        // Best fit would turn the L with stroke into a plain L: another folder, or none.
        {"best fit only", L"\u0141\u00f3d\u017a", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::wstring folder = WideOf(dir.Path()) + L"\\" + c.name;
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        const std::wstring file = folder + L"\\MAPS.BSA";
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        CloseHandle(handle);

        std::string ansi;
        std::string reason;
        ASSERT_TRUE(AnsiPathOf(folder, ansi, reason)) << reason;
        if (c.exact)
            EXPECT_EQ(WideOf(ansi), folder);
        else
            EXPECT_EQ(ansi.find('?'), std::string::npos) << ansi;
        EXPECT_TRUE(OpensWithTheCRuntime(ansi + "\\MAPS.BSA")) << ansi;
        // What the page shows and stores again is the same path.
        EXPECT_EQ(FolderToBytes(FileNameToWx(ansi)), ansi);
    }
}

TEST_F(AnsiFolders, TheCodePageLetterIsOneByte)
{
    std::string ansi;
    std::string reason;
    ASSERT_TRUE(AnsiPathOf(L"C:\\Caf\u00e9", ansi, reason)) << reason;
    EXPECT_EQ(ansi, "C:\\Caf\xe9");
}

// A name outside the code page with no short name (here: the folder is gone, so the volume gives
// none) is refused, never stored as bytes the engine would misread.
TEST_F(AnsiFolders, ANameWithNoStorableFormIsRefused)
{
    const std::wstring folder = WideOf(dir.Path()) + L"\\\u0394\u03b1\u03b3\u03b3\u03b5\u03c1 gone";
    std::string ansi = "untouched";
    std::string reason;
    EXPECT_FALSE(AnsiPathOf(folder, ansi, reason));
    EXPECT_FALSE(reason.empty());
}
