// The two settings files: loading odd files, and the atomic save on a real disk (the records'
// bytes are in settings_record_test.cpp).
#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include "support/byte_files.h"
#include "support/settings_bytes.h"
#include "support/privileges.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <grp.h>
#include <pwd.h>
#include <random>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace test_support;

namespace
{
Bytes ReadAll(const fs::path& path)
{
    return ReadBytes(path.string());
}

void WriteAll(const fs::path& path, const Bytes& bytes)
{
    WriteBytes(path.string(), bytes);
}

// A fixed seed gives the same bytes on every run, so a failing case can be repeated; each byte is
// the low 8 bits of one draw.
Bytes RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 gen(seed);
    Bytes b(size);
    for (auto& byte : b)
        byte = static_cast<std::uint8_t>(gen());
    return b;
}

// Runs `body` in a child process; returns its exit status (a crash counts as 255).
int InChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

class SettingsFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = MakeTempFolder("/tmp/ostrel-settings-XXXXXX");
        ASSERT_FALSE(dir.empty());
        // The test folder is opened to every user (0777), so a child that has become the nobody
        // user can still reach the engine folders below it.
        fs::permissions(dir, fs::perms::all);
        fs::create_directory(dir / "Brannox");
        fs::create_directory(dir / "Corvane");
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Brannox may be left without write or search rights by a test that stops before it
        // restores them, and remove_all needs those rights to empty it.
        fs::permissions(dir / "Brannox", fs::perms::all, ignored);
        fs::remove_all(dir, ignored);
    }
    fs::path brannoxFile() const { return dir / "Brannox" / "Brannox.set"; }
    fs::path corvaneFile() const { return dir / "Corvane" / "Corvane.set"; }

    fs::path dir;
};
} // namespace

// Whatever the file held, a load and a save give back its bytes cut or zero-padded to the record.
TEST_F(SettingsFiles, OddFilesLoadAndSaveBackAsTheRecordSize)
{
    // The default record followed by 172 bytes of 0xAB, 700 bytes in all, so the cut must drop
    // exactly the bytes past the record.
    const Bytes longFile = []
    {
        Bytes b = BrannoxDefaultBytes();
        b.resize(700, 0xAB);
        return b;
    }();
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"100 bytes", RandomBytes(100, 1)},
        {"527 bytes", RandomBytes(527, 2)},
        {"exact", RandomBytes(528, 3)},
        {"over-long", longFile},
        {"random 4096", RandomBytes(4096, 4)},
    };
    for (const auto& [name, content] : cases)
    {
        SCOPED_TRACE(name);
        WriteAll(brannoxFile(), content);
        LoadBrannoxSettings(dir.string());
        // Cut or zero-padded to the record: the 100-byte case gains 428 zeros, and the 4096-byte
        // case keeps only its first 528 bytes.
        Bytes expected = content;
        expected.resize(kBrannoxFileSize, 0);
        const auto inMemory = EncodeBrannox(brannoxSettings);
        EXPECT_EQ(Bytes(inMemory.begin(), inMemory.end()), expected);

        std::string reason;
        // The save writes what is in memory, so the file on disk must now be the cut or padded
        // record, not the content that was there before.
        ASSERT_TRUE(SaveBrannoxSettings(reason)) << reason;
        EXPECT_EQ(ReadAll(brannoxFile()), expected);

        WriteAll(corvaneFile(), content);
        LoadCorvaneSettings(dir.string());
        // Corvane gets the same content cut or padded to its own size; nothing is stored into it
        // in memory, so the save writes back exactly what the load took in.
        Bytes corvaneExpected = content;
        corvaneExpected.resize(kCorvaneFileSize, 0);
        ASSERT_TRUE(SaveCorvaneSettings(reason)) << reason;
        EXPECT_EQ(ReadAll(corvaneFile()), corvaneExpected);
    }
}

TEST_F(SettingsFiles, AShortFileLeavesTheRestZero)
{
    // The first 4 bytes fill the header (four 0x78 bytes give 0x78787878), the next 96 fill the
    // data path, and everything past byte 100 is zero.
    WriteAll(brannoxFile(), Bytes(100, 'x'));
    LoadBrannoxSettings(dir.string());
    EXPECT_EQ(FieldText(brannoxSettings.dataPath), std::string(96, 'x'));
    EXPECT_EQ(brannoxSettings.header, 0x78787878u);
    EXPECT_EQ(brannoxSettings.textureFilter, 0);
    EXPECT_EQ(brannoxSettings.flags, 0);
    EXPECT_EQ(brannoxSettings.videoWidth, 0);
    EXPECT_EQ(brannoxSettings.videoRefresh, 0);
}

TEST_F(SettingsFiles, TextWithoutTerminatorStopsAtTheFieldEnd)
{
    // The data path spans bytes 4 to 259 and the mod path bytes 260 to 515; with no zero byte
    // anywhere, each text must stop at the end of its field.
    Bytes b(kBrannoxFileSize, 'a');
    std::memset(&b[260], 'b', 256);
    WriteAll(brannoxFile(), b);
    LoadBrannoxSettings(dir.string());
    EXPECT_EQ(FieldText(brannoxSettings.dataPath), std::string(256, 'a'));
    EXPECT_EQ(FieldText(brannoxSettings.modPath), std::string(256, 'b'));

    WriteAll(corvaneFile(), Bytes(kCorvaneFileSize, 'c'));
    LoadCorvaneSettings(dir.string());
    // The whole 260-byte data path is text when no terminator is found.
    EXPECT_EQ(FieldText(corvaneSettings.dataPath), std::string(260, 'c'));
}

TEST_F(SettingsFiles, UnreadablePlacesGiveDefaultsAndWriteNothing)
{
    // Missing file, missing folder, a folder and a FIFO in the file's place: defaults, never a hang.
    LoadBrannoxSettings(dir.string());
    EXPECT_EQ(FieldText(brannoxSettings.dataPath), "C:\\Dagger\\Arena2");
    LoadCorvaneSettings((dir / "nowhere").string());
    EXPECT_EQ(FieldText(corvaneSettings.dataPath), "C:\\Dark");
    EXPECT_FALSE(fs::exists(brannoxFile()));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));

    fs::create_directory(brannoxFile());
    ASSERT_EQ(::mkfifo(corvaneFile().c_str(), 0644), 0);
    // Memory is filled with a junk pattern first, so the check below proves the load reset every
    // field to the defaults instead of keeping what was there.
    std::memset(&brannoxSettings, 0x55, sizeof brannoxSettings);
    LoadBrannoxSettings(dir.string());
    LoadCorvaneSettings(dir.string());
    const auto b = EncodeBrannox(brannoxSettings);
    EXPECT_EQ(Bytes(b.begin(), b.end()), BrannoxDefaultBytes());
    EXPECT_EQ(FieldText(corvaneSettings.dataPath), "C:\\Dark");
}

TEST_F(SettingsFiles, AFileThereButUnreadableAtStartIsNeverSavedOver)
{
    // A folder and a FIFO stand in the file's place: unreadable even for root. Each save then fails
    // with the start-up reason and leaves the place as it was; a later start with the file missing
    // is a first start again and saves.
    struct Case
    {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* why;
        fs::file_type left;
    };
    // Each case gives the error text that the save reason must carry: the folder fails with the
    // text for EISDIR, and the FIFO is refused before any read.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory",
         fs::file_type::directory},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file",
         fs::file_type::fifo},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.make(brannoxFile());
        c.make(corvaneFile());
        LoadBrannoxSettings(dir.string());
        LoadCorvaneSettings(dir.string());
        // A change is made in memory so each save has something new to write; the refusal comes
        // from what the load found, not from unchanged settings.
        brannoxSettings.flags |= kFlagGodMode;
        EXPECT_TRUE(StoreFieldText(corvaneSettings.dataPath, "/games/dark"));
        const std::string expected =
            std::string("it could not be read when the launcher started (") + c.why + ")";
        std::string reason;
        EXPECT_FALSE(SaveBrannoxSettings(reason));
        EXPECT_EQ(reason, expected);
        reason.clear();
        EXPECT_FALSE(SaveCorvaneSettings(reason));
        EXPECT_EQ(reason, expected);
        EXPECT_EQ(fs::symlink_status(brannoxFile()).type(), c.left);
        EXPECT_EQ(fs::symlink_status(corvaneFile()).type(), c.left);
        // Only the folder or FIFO itself is in the engine folder: the refused save made no
        // temporary.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Brannox"), fs::directory_iterator()), 1);

        // With the place empty again, the next load meets a missing file, which counts as a first
        // start, so both saves create the file.
        fs::remove_all(brannoxFile());
        fs::remove_all(corvaneFile());
        LoadBrannoxSettings(dir.string());
        LoadCorvaneSettings(dir.string());
        EXPECT_TRUE(SaveBrannoxSettings(reason)) << reason;
        EXPECT_TRUE(SaveCorvaneSettings(reason)) << reason;
        // Removed so the next case can put its own folder or FIFO at the same path.
        fs::remove(brannoxFile());
        fs::remove(corvaneFile());
    }
}

TEST_F(SettingsFiles, SaveAfterAChangeCarriesForeignBitsAndBytes)
{
    Bytes original = BrannoxDefaultBytes();
    original[0] = 7;                          // header
    original[517] = 200;                      // aux
    // Bytes 518 and 519 together hold flags 0x1024, with bits set that the code has no names for.
    original[519] = 0x10;                     // flags bit 12
    original[518] = 0x24;                     // bit 2 and SmoothSky
    original[525] = 0xEE;                     // padding
    std::memcpy(&original[4 + 17], "old", 3); // bytes after the data path's terminator
    WriteAll(brannoxFile(), original);
    LoadBrannoxSettings(dir.string());

    ASSERT_TRUE(StoreFieldText(brannoxSettings.dataPath, "/g"));
    std::string reason;
    ASSERT_TRUE(SaveBrannoxSettings(reason)) << reason;

    Bytes expected = original;
    // The new text and its terminator overwrite bytes 4 to 6 only; the tail of the old path,
    // starting with "old" at byte 21, and every foreign byte stay as loaded.
    std::memcpy(&expected[4], "/g", 3);
    EXPECT_EQ(ReadAll(brannoxFile()), expected);
}

TEST_F(SettingsFiles, FailedSavesKeepTheOldFileWhole)
{
    // Loaded while the file is missing, then the file is written, so the later saves find a file
    // that exists and can be replaced.
    LoadBrannoxSettings(dir.string());
    WriteAll(brannoxFile(), BrannoxDefaultBytes());
    ASSERT_TRUE(StoreFieldText(brannoxSettings.dataPath, "/new"));

    // A write that runs out of room part-way (a real EFBIG from the file-size limit).
    const int status = InChild(
        []
        {
            // With SIGXFSZ ignored, a write past the 100-byte limit fails with EFBIG instead of
            // killing the child, and a 528-byte record cannot fit.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::string reason;
            return !SaveBrannoxSettings(reason) && reason == std::strerror(EFBIG) ? 0 : 1;
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(brannoxFile()), BrannoxDefaultBytes());
    // The failed save removed its temporary as well as leaving the old record in place.
    EXPECT_FALSE(fs::exists(brannoxFile().string() + ".tmp"));

    // A read-only file stays as it is, even for root.
    fs::permissions(brannoxFile(), fs::perms::owner_read | fs::perms::group_read);
    std::string reason;
    EXPECT_FALSE(SaveBrannoxSettings(reason));
    EXPECT_EQ(reason, "the file is read-only");
    EXPECT_EQ(ReadAll(brannoxFile()), BrannoxDefaultBytes());

    // A read-only folder, as an ordinary user.
    fs::permissions(brannoxFile(), fs::perms::all);
    // Mode 0705 on a folder not owned by nobody: nobody may list and enter it but not create the
    // temporary, so the save fails with EACCES.
    fs::permissions(dir / "Brannox", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(InChild(
                  []
                  {
                      std::string why;
                      return BecomeNobody() && !SaveBrannoxSettings(why) && why == std::strerror(EACCES) ? 0
                                                                                                         : 1;
                  }),
              0);
    EXPECT_EQ(ReadAll(brannoxFile()), BrannoxDefaultBytes());

    // A missing folder is never created.
    fs::permissions(dir / "Brannox", fs::perms::all);
    // The save does not create the missing Corvane folder; it fails with ENOENT instead.
    fs::remove_all(dir / "Corvane");
    LoadCorvaneSettings(dir.string());
    EXPECT_FALSE(SaveCorvaneSettings(reason));
    EXPECT_EQ(reason, std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists(dir / "Corvane"));
}

TEST_F(SettingsFiles, SaveKeepsModeFollowsLinksAndIgnoresLeftovers)
{
    // Loaded while the file is missing, so memory holds the defaults, and the save writes them
    // over the all-zero file.
    LoadCorvaneSettings(dir.string());
    WriteAll(corvaneFile(), Bytes(kCorvaneFileSize, 0));
    fs::permissions(corvaneFile(), fs::perms::owner_read | fs::perms::owner_write);
    // Left by an interrupted save of an earlier version: every save has a temporary of its
    // own, so this file is neither used nor touched.
    WriteAll(corvaneFile().string() + ".tmp", Bytes(3, 9));
    std::string reason;
    ASSERT_TRUE(SaveCorvaneSettings(reason)) << reason;
    // The replaced file keeps mode 0600 instead of taking whatever mode the new temporary was
    // created with.
    EXPECT_EQ(fs::status(corvaneFile()).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadAll(corvaneFile().string() + ".tmp"), Bytes(3, 9));
    // Two entries remain: the settings file and the untouched leftover.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Corvane"), fs::directory_iterator()), 2);
    EXPECT_EQ(FieldText(corvaneSettings.dataPath), "C:\\Dark");

    // A settings file that is a link: the target gets the record, the link stays a link.
    fs::create_directory(dir / "real");
    fs::rename(corvaneFile(), dir / "real" / "Corvane.set");
    fs::create_symlink(dir / "real" / "Corvane.set", corvaneFile());
    LoadCorvaneSettings(dir.string());
    ASSERT_TRUE(StoreFieldText(corvaneSettings.dataPath, "/linked"));
    ASSERT_TRUE(SaveCorvaneSettings(reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(corvaneFile()));
    const Bytes saved = ReadAll(dir / "real" / "Corvane.set");
    ASSERT_EQ(saved.size(), kCorvaneFileSize);
    // Reading the bytes as a C string stops at the first zero, so the record must start with the
    // new text followed by its terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.data())), "/linked");
}

TEST_F(SettingsFiles, SaveIntoAFolderThatCannotBeListedSucceeds)
{
    // Write and search permission but no read: the folder cannot be opened for its sync after
    // the rename, and the save has still put the new record in place.
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    WriteAll(corvaneFile(), Bytes(kCorvaneFileSize, 0));
    // Both the file and the folder belong to nobody, so the child that becomes nobody owns what it
    // replaces.
    ASSERT_EQ(::chown(corvaneFile().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chown((dir / "Corvane").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    // Mode 0300: the folder's owner can create and rename entries in it but cannot list it.
    fs::permissions(dir / "Corvane", fs::perms::owner_write | fs::perms::owner_exec);
    LoadCorvaneSettings(dir.string());
    ASSERT_TRUE(StoreFieldText(corvaneSettings.dataPath, "/unlisted"));

    EXPECT_EQ(InChild(
                  []
                  {
                      std::string why;
                      if (!BecomeNobody())
                          return 2;
                      if (SaveCorvaneSettings(why))
                          return 0;
                      std::fprintf(stderr, "save failed: %s\n", why.c_str());
                      return 1;
                  }),
              0);
    const auto expected = EncodeCorvane(corvaneSettings);
    EXPECT_EQ(ReadAll(corvaneFile()), Bytes(expected.begin(), expected.end()));
}

TEST_F(SettingsFiles, SaveByAnotherUserKeepsOwnerAndGroupWherePermitted)
{
    // A launcher run with sudo on a user's folder: the file stays the user's, so a mode-0600
    // file can still be read by its owner.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to save another user's file";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    WriteAll(brannoxFile(), BrannoxDefaultBytes());
    ASSERT_EQ(::chown(brannoxFile().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    // The file is nobody's with mode 0600, so if the save, run as root, left the new file as
    // root's, its owner could no longer read it.
    fs::permissions(brannoxFile(), fs::perms::owner_read | fs::perms::owner_write);
    LoadBrannoxSettings(dir.string());
    ASSERT_TRUE(StoreFieldText(brannoxSettings.dataPath, "/sudo"));
    std::string reason;
    ASSERT_TRUE(SaveBrannoxSettings(reason)) << reason;

    struct stat st;
    ASSERT_EQ(::stat(brannoxFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const auto encoded = EncodeBrannox(brannoxSettings);
    const Bytes expected(encoded.begin(), encoded.end());
    const fs::path file = brannoxFile();
    // Read as nobody, the saved bytes must be the record just saved.
    EXPECT_EQ(InChild([&] { return BecomeNobody() && ReadAll(file) == expected ? 0 : 1; }), 0)
        << "the owner cannot read the saved file";

    // A user sharing a group folder may not give the file back its owner, but keeps its group.
    const group* users = ::getgrnam("users");
    ASSERT_NE(users, nullptr);
    const gid_t shared = users->gr_gid;
    WriteAll(corvaneFile(), Bytes(kCorvaneFileSize, 0));
    // The file and folder belong to root and the shared group, both with group write permission,
    // so a member of that group can replace the file.
    ASSERT_EQ(::chown(corvaneFile().c_str(), 0, shared), 0);
    ASSERT_EQ(::chown((dir / "Corvane").c_str(), 0, shared), 0);
    fs::permissions(dir / "Corvane", fs::perms::owner_all | fs::perms::group_all);
    fs::permissions(corvaneFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                       fs::perms::group_write);
    LoadCorvaneSettings(dir.string());
    EXPECT_EQ(InChild(
                  [&]
                  {
                      std::string why;
                      // setgroups and setgid need root's rights, so they come before setuid; the
                      // child is then nobody with the shared group among its groups.
                      return ::setgroups(1, &shared) == 0 && ::setgid(nobody->pw_gid) == 0 &&
                                     ::setuid(nobody->pw_uid) == 0 && SaveCorvaneSettings(why)
                                 ? 0
                                 : 1;
                  }),
              0);
    ASSERT_EQ(::stat(corvaneFile().c_str(), &st), 0);
    // The file is now nobody's, since the save as nobody could not give it back to root, but it
    // keeps the shared group and mode 0660.
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, shared);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
}

namespace
{
// A file, link or folder made by root and handed to `owner`.
void GiveTo(const fs::path& path, const passwd& owner)
{
    // lchown changes the link itself and not what it leads to, so a link can be handed to another
    // user while its target stays root's.
    ASSERT_EQ(::lchown(path.c_str(), owner.pw_uid, owner.pw_gid), 0) << path;
}
} // namespace

// A settings file that is a link is written through only when the link, the folders on its way and
// the file at its end are all the saving user's; any other is left alone and the save fails.
TEST_F(SettingsFiles, SaveFollowsOnlyTheUsersOwnLinks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of another user";
    const passwd* found = ::getpwnam("nobody");
    ASSERT_NE(found, nullptr);
    // Copied, because a later getpwnam call may overwrite the structure that the pointer refers
    // to.
    const passwd nobody = *found;
    const std::string refused = "it is a link to a file of another user";
    const Bytes victim = RandomBytes(700, 7); // a copy of some system file

    // Each case makes Brannox/Brannox.set (or its folder) a link; `target` is where it leads.
    struct Case
    {
        const char* name;
        std::function<void(const fs::path& d)> make;
        bool followed;
    };
    const std::vector<Case> cases = {
        {"own link to own file",
         [&](const fs::path& d) { fs::create_symlink(d / "own" / "real", d / "Brannox/Brannox.set"); }, true},
        {"own chain of links",
         [&](const fs::path& d)
         {
             // Relative targets resolve from the link's own folder: "../own/step" from Brannox
             // leads to own/step, and "real" from own leads to own/real.
             fs::create_symlink("../own/step", d / "Brannox/Brannox.set");
             fs::create_symlink("real", d / "own" / "step");
         },
         true},
        {"link to another user's file",
         [&](const fs::path& d) { fs::create_symlink(d / "theirs" / "passwd", d / "Brannox/Brannox.set"); },
         false},
        {"link to another user's file in an own folder",
         [&](const fs::path& d)
         {
             GiveTo(d / "own" / "real", nobody);
             fs::create_symlink(d / "own" / "real", d / "Brannox/Brannox.set");
         },
         false},
        {"dangling link into another user's folder",
         [&](const fs::path& d) { fs::create_symlink(d / "theirs" / "new", d / "Brannox/Brannox.set"); },
         false},
        {"dangling link into an own folder",
         [&](const fs::path& d) { fs::create_symlink(d / "own" / "new", d / "Brannox/Brannox.set"); }, false},
        {"another user's link to an own file",
         [&](const fs::path& d)
         {
             fs::create_symlink(d / "own" / "real", d / "Brannox/Brannox.set");
             GiveTo(d / "Brannox/Brannox.set", nobody);
         },
         false},
        {"own link in another user's folder",
         [&](const fs::path& d)
         {
             fs::create_symlink(d / "own" / "real", d / "Brannox/Brannox.set");
             GiveTo(d / "Brannox", nobody);
         },
         false},
        {"own chain through another user's link",
         [&](const fs::path& d)
         {
             fs::create_symlink(d / "theirs" / "step", d / "Brannox/Brannox.set");
             fs::create_symlink(d / "own" / "real", d / "theirs" / "step");
             GiveTo(d / "theirs" / "step", nobody);
         },
         false},
        {"engine folder a link to another user's folder",
         [&](const fs::path& d)
         {
             fs::remove(d / "Brannox");
             fs::create_directory_symlink(d / "theirs", d / "Brannox");
         },
         false},
        {"engine folder another user's link to an own folder",
         [&](const fs::path& d)
         {
             fs::remove(d / "Brannox");
             fs::create_directory_symlink(d / "own", d / "Brannox");
             GiveTo(d / "Brannox", nobody);
         },
         false},
    };
    // Every case starts from fresh folders: own holds a default record, and theirs, with mode 0700
    // and belonging to nobody, holds two files of nobody's.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "Brannox");
        fs::remove_all(dir / "own");
        fs::remove_all(dir / "theirs");
        fs::create_directory(dir / "Brannox");
        fs::create_directory(dir / "own");
        fs::create_directory(dir / "theirs");
        WriteAll(dir / "own" / "real", BrannoxDefaultBytes());
        WriteAll(dir / "theirs" / "passwd", victim);
        WriteAll(dir / "theirs" / "Brannox.set", victim);
        GiveTo(dir / "theirs" / "passwd", nobody);
        GiveTo(dir / "theirs" / "Brannox.set", nobody);
        GiveTo(dir / "theirs", nobody);
        fs::permissions(dir / "theirs", fs::perms::owner_all);
        c.make(dir);

        LoadBrannoxSettings(dir.string());
        ASSERT_TRUE(StoreFieldText(brannoxSettings.dataPath, "/changed"));
        std::string reason;
        const bool saved = SaveBrannoxSettings(reason);
        const auto encoded = EncodeBrannox(brannoxSettings);
        const Bytes record(encoded.begin(), encoded.end());
        // A followed link stays a link, and the file at its end gets the new record.
        if (c.followed)
        {
            EXPECT_TRUE(saved) << reason;
            EXPECT_TRUE(fs::is_symlink(brannoxFile()));
            EXPECT_EQ(ReadAll(dir / "own" / "real"), record);
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(reason, refused);
        // A refused save does not undo the change in memory, so a later save can still write it.
        EXPECT_EQ(FieldText(brannoxSettings.dataPath), "/changed") << "the change stays in memory";
        // Nothing outside was touched: the files are whole and still the other user's, no file
        // was made, and no temporary was left anywhere.
        for (const char* name : {"passwd", "Brannox.set"})
        {
            EXPECT_EQ(ReadAll(dir / "theirs" / name), victim) << name;
            struct stat st;
            ASSERT_EQ(::stat((dir / "theirs" / name).c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, nobody.pw_uid) << name;
        }
        EXPECT_EQ(ReadAll(dir / "own" / "real"), BrannoxDefaultBytes());
        std::vector<std::string> theirs;
        std::vector<std::string> own;
        for (const auto& e : fs::directory_iterator(dir / "theirs"))
            theirs.push_back(e.path().filename().string());
        for (const auto& e : fs::directory_iterator(dir / "own"))
            own.push_back(e.path().filename().string());
        // theirs keeps its two files, plus the link named step in the case that adds one there; no
        // dangling target was created and no temporary was left.
        EXPECT_EQ(theirs.size(), c.name == std::string("own chain through another user's link") ? 3u : 2u);
        // own holds at most its real file: no temporary or new file was made there.
        EXPECT_LE(own.size(), 1u);
    }

    // The same rules for a user who is not root: nobody's own link to nobody's own file is followed.
    fs::remove_all(dir / "Brannox");
    fs::create_directory(dir / "Brannox");
    // The link, its folder and the file it leads to all belong to nobody, while the test folder
    // above them is root's and open to all.
    fs::create_symlink(dir / "theirs" / "Brannox.set", brannoxFile());
    GiveTo(brannoxFile(), nobody);
    GiveTo(dir / "Brannox", nobody);
    LoadBrannoxSettings(dir.string());
    ASSERT_TRUE(StoreFieldText(brannoxSettings.dataPath, "/nobody"));
    const auto encoded = EncodeBrannox(brannoxSettings);
    EXPECT_EQ(InChild(
                  []
                  {
                      std::string why;
                      if (!BecomeNobody())
                          return 2;
                      if (SaveBrannoxSettings(why))
                          return 0;
                      std::fprintf(stderr, "save failed: %s\n", why.c_str());
                      return 1;
                  }),
              0);
    // As nobody, the save went through nobody's own link and wrote the record into nobody's file.
    EXPECT_EQ(ReadAll(dir / "theirs" / "Brannox.set"), Bytes(encoded.begin(), encoded.end()));
}

// A save removes what killed saves of the same file left: its own pattern, the user's own files,
// none that a running save holds.
TEST_F(SettingsFiles, SaveRemovesTemporariesLeftByKilledSaves)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const fs::path folder = dir / "Brannox";
    WriteAll(brannoxFile(), BrannoxDefaultBytes());
    // Each name says whether the save must remove it; of these, only the two with eight letters or
    // digits between the file name and ".tmp" that are plain files of this user and not locked are
    // removed.
    const std::vector<std::pair<std::string, bool>> files = {
        {"Brannox.set.a1B2c3D4.tmp", true},  {"Brannox.set.zzzzzzzz.tmp", true},
        {"Brannox.set.ofNobody.tmp", false}, // another user's
        {"Brannox.set.inUse123.tmp", false}, // a running save holds it
        {"Brannox.set.tmp", false},          // an earlier version's
        {"Brannox.set.short.tmp", false},    {"Brannox.set.a1B2c3D4.tmp.keep", false},
        {"Corvane.set.a1B2c3D4.tmp", false}, {"Brannox.set.abc-efgh.tmp", false},
    };
    for (const auto& [name, removed] : files)
        WriteAll(folder / name, Bytes(3, 9));
    ASSERT_EQ(::chown((folder / "Brannox.set.ofNobody.tmp").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    // Links and FIFOs that match the pattern are kept, as checked below.
    fs::create_symlink(folder / "Brannox.set.tmp", folder / "Brannox.set.linkLink.tmp");
    ::mkfifo((folder / "Brannox.set.aFifo123.tmp").c_str(), 0600);
    const int held = ::open((folder / "Brannox.set.inUse123.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // flock locks held through different open files conflict even within one process, so the save,
    // which opens the file again, finds this one locked.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    LoadBrannoxSettings(dir.string());
    std::string reason;
    ASSERT_TRUE(SaveBrannoxSettings(reason)) << reason;
    ::close(held);
    for (const auto& [name, removed] : files)
        EXPECT_EQ(fs::exists(folder / name), !removed) << name;
    EXPECT_TRUE(fs::is_symlink(folder / "Brannox.set.linkLink.tmp"));
    EXPECT_TRUE(fs::is_fifo(folder / "Brannox.set.aFifo123.tmp"));
    // The load took in the default record, and the save wrote it back unchanged.
    EXPECT_EQ(ReadAll(brannoxFile()), BrannoxDefaultBytes());
}
