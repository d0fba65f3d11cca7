// A store's setup program through the real innoextract. No Inno Setup installer can be made on the
// build machine, so what is tested is everything around one: innoextract's refusal, innoextract or
// unrar missing, Cancel while innoextract reads (slowed by strace), and the reading of its lines.
#include "launch/game_install.h"
#include "launch/innoextract_output.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace
{
namespace fs = std::filesystem;
using test_support::TempFolder;

// The cases pin the rules the parser must follow. A size is a number times its unit, so 1.50 MiB
// is 1.5 × 1048576 = 1572864 bytes. A trailing tag such as [en] or [temp] is ignored. Quotes
// inside the name are kept. A file line with no size, or a size that is not a number, is still a
// File, with sizeKnown false and bytes 0. An empty quoted name counts as Other.
TEST(InnoextractOutput, LinesAreReadAsInnoextractWritesThem)
{
    struct Case
    {
        const char* line;
        InnoextractLine::Kind kind;
        const char* file;
        bool sizeKnown;
        std::uint64_t bytes;
    };
    const Case cases[] = {
        {R"( - "app/DATA/MAPS.BSA" (1.50 MiB))", InnoextractLine::Kind::File, "app/DATA/MAPS.BSA", true,
         1572864},
        {R"( - "app/Fall.exe" (512 B))", InnoextractLine::Kind::File, "app/Fall.exe", true, 512},
        {R"( - "app/readme.txt" (2.00 KiB) [en])", InnoextractLine::Kind::File, "app/readme.txt", true, 2048},
        {R"( - "tmp/isxdl.dll" (1.00 GiB) [temp])", InnoextractLine::Kind::File, "tmp/isxdl.dll", true,
         1073741824},
        {R"( - "app/a "quoted" name.txt" (3 B))", InnoextractLine::Kind::File, R"(app/a "quoted" name.txt)",
         true, 3},
        {R"( - "__support/app/x.dat")", InnoextractLine::Kind::File, "__support/app/x.dat", false, 0},
        {R"( - "game/y.dat" (many))", InnoextractLine::Kind::File, "game/y.dat", false, 0},
        {"Not a supported Inno Setup installer!", InnoextractLine::Kind::Unsupported, "", false, 0},
        {R"(Extracting "Brannox" - setup data version 5.5.7 (unicode))", InnoextractLine::Kind::Other, "",
         false, 0},
        {"Done.", InnoextractLine::Kind::Other, "", false, 0},
        {"Done with 1 error.", InnoextractLine::Kind::Other, "", false, 0},
        {R"( - "")", InnoextractLine::Kind::Other, "", false, 0},
        {"", InnoextractLine::Kind::Other, "", false, 0},
    };
    for (const Case& c : cases)
    {
        const InnoextractLine parsed = ParseInnoextractLine(c.line);
        EXPECT_EQ(parsed.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.file, c.file) << c.line;
        EXPECT_EQ(parsed.sizeKnown, c.sizeKnown) << c.line;
        EXPECT_EQ(parsed.bytes, c.bytes) << c.line;
    }
    // The version is the word after "innoextract ", ending at the next space, as with "1.10-dev".
    // Any line not starting that way gives "".
    EXPECT_EQ(InnoextractVersionOf("innoextract 1.9"), "1.9");
    EXPECT_EQ(InnoextractVersionOf("innoextract 1.10-dev (C) 2011"), "1.10-dev");
    EXPECT_EQ(InnoextractVersionOf("Extracts installers created by Inno Setup"), "");
}

// A folder of its own on PATH, holding only the links to the tools it is given.
class SetupProgramTest : public ::testing::Test
{
protected:
    // PATH is saved so that TearDown can put it back after OnlyOnPath or the cancel test replace
    // it.
    void SetUp() override
    {
        if (const char* path = std::getenv("PATH"))
            savedPath = path;
        fs::create_directories(bin);
        fs::create_directories(made);
        // The fixed seed 7 makes the 200000 pseudo-random bytes the same on every run. innoextract
        // cannot read them as an installer.
        std::mt19937 random(7);
        std::ofstream out(setup, std::ios::binary);
        for (int i = 0; i < 200000; ++i)
            out.put(static_cast<char>(random()));
    }
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    // Each tool is a link to its /usr/bin copy, and PATH is then only this folder. Any tool not
    // listed cannot be found, and an empty list leaves nothing on PATH.
    void OnlyOnPath(const std::vector<std::string>& tools)
    {
        for (const std::string& tool : tools)
            fs::create_symlink("/usr/bin/" + tool, bin + "/" + tool);
        setenv("PATH", bin.c_str(), 1);
    }

    // The listener drops all progress; only the returned outcome is checked.
    InstallOutcome Install(const std::atomic<bool>& cancel)
    {
        InstallRequest request;
        request.source = setup;
        request.destination = destination;
        struct : InstallListener
        {
            void OnProgress(const InstallProgress&) override {}
        } quiet;
        return InstallGameData(request, cancel, quiet);
    }

    TempFolder temp;
    std::string bin = temp / "bin";
    std::string made = temp / "made";
    std::string setup = temp / "made/setup_brannox_1.0.exe";
    std::string destination = temp / "Games/Brannox";
    std::string savedPath;
};

// On the random setup file, the outcome must name the installed version ("innoextract 1."), ask
// for a newer one, and not create the destination.
TEST_F(SetupProgramTest, ASourceInnoextractRefusesSaysANewerOneIsNeededAndLeavesNothing)
{
    if (access("/usr/bin/innoextract", X_OK) != 0)
        GTEST_SKIP() << "innoextract is not installed";
    OnlyOnPath({"innoextract"});
    std::atomic<bool> never{false};
    const InstallOutcome outcome = Install(never);
    EXPECT_EQ(outcome.end, InstallEnd::Failed);
    EXPECT_NE(outcome.message.find("innoextract 1."), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("newer innoextract is needed"), std::string::npos) << outcome.message;
    EXPECT_FALSE(fs::exists(destination));
}

TEST_F(SetupProgramTest, MissingToolsAreNamed)
{
    struct Case
    {
        std::vector<std::string> onPath;
        bool rarParts;
        const char* said;
    };
    const Case cases[] = {
        {{}, false, "innoextract, which is not installed"},
        {{"innoextract"}, true, "neither is installed"},
    };
    if (access("/usr/bin/innoextract", X_OK) != 0)
        GTEST_SKIP() << "innoextract is not installed";
    for (const Case& c : cases)
    {
        // The folder is emptied and remade for each case. create_symlink fails on a name that
        // already exists, and each case's PATH must hold only its own tools.
        fs::remove_all(bin);
        fs::create_directories(bin);
        OnlyOnPath(c.onPath);
        // The part file is removed so that a case without rarParts never sees the one written by
        // an earlier case.
        fs::remove(temp / "made/setup_brannox_1.0-1.bin");
        if (c.rarParts)
            std::ofstream(temp / "made/setup_brannox_1.0-1.bin", std::ios::binary) << "Rar!\x1a\x07\x01";
        std::atomic<bool> never{false};
        const InstallOutcome outcome = Install(never);
        EXPECT_EQ(outcome.end, InstallEnd::Failed) << c.said;
        EXPECT_NE(outcome.message.find(c.said), std::string::npos) << outcome.message;
        EXPECT_FALSE(fs::exists(destination));
    }
}

// innoextract slowed on the source by strace: Cancel kills it (and strace, its group) at once.
TEST_F(SetupProgramTest, CancelKillsInnoextractWhileItReads)
{
    if (access("/usr/bin/innoextract", X_OK) != 0 || access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "innoextract or strace is not installed";
    const std::string pidFile = temp / "pid";
    {
        // The paths come through the environment: the temporary folder's name holds quotes.
        std::ofstream wrapper(bin + "/innoextract");
        // The wrapper writes its shell's pid, then execs strace, so strace keeps that pid. strace
        // delays every system call on the setup file by 3000000 µs (3 s), and -f follows
        // innoextract's children.
        wrapper
            << "#!/bin/sh\necho $$ > \"$SLOW_PID\"\nexec /usr/bin/strace -f -o /dev/null -P \"$SLOW_SOURCE\" "
               "-e inject=all:delay_enter=3000000 /usr/bin/innoextract \"$@\"\n";
    }
    setenv("SLOW_PID", pidFile.c_str(), 1);
    setenv("SLOW_SOURCE", setup.c_str(), 1);
    // The wrapper's stream was closed at the end of its block, so the script is complete before it
    // is made executable and run.
    chmod((bin + "/innoextract").c_str(), 0755);
    // The wrapper comes first on PATH; /usr/bin and /bin follow so that sh, strace and other tools
    // can still be found.
    setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
    std::atomic<bool> cancel{false};
    // The thread polls every 50 ms, at most 200 times (10 s). It sets cancel only after a positive
    // pid is read and more than 10 polls (over 0.5 s) have passed.
    std::thread canceller(
        [&]
        {
            // Once the list run (the second start of the wrapper) has begun.
            for (int i = 0; i < 200 && !cancel; ++i)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                std::ifstream in(pidFile);
                pid_t pid = 0;
                if (in >> pid && pid > 0 && i > 10)
                    cancel = true;
            }
        });
    const InstallOutcome outcome = Install(cancel);
    canceller.join();
    // The two variables are unset so they do not reach later tests.
    unsetenv("SLOW_PID");
    unsetenv("SLOW_SOURCE");
    EXPECT_EQ(outcome.end, InstallEnd::Cancelled) << outcome.message;
    EXPECT_FALSE(fs::exists(destination));
    std::ifstream in(pidFile);
    pid_t pid = 0;
    // Each start of the wrapper overwrites the file, so the pid read here is from the last start.
    ASSERT_TRUE(in >> pid);
    // The group is gone: neither strace nor the innoextract under it is left. innoextract, killed
    // with strace, is reaped by whoever inherits it, so it may be seen for a moment.
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i)
    {
        // kill with a negative pid and signal 0 probes the whole process group with that id. ESRCH
        // means no member is left. The loop waits up to 100 × 50 ms = 5 s.
        gone = kill(-pid, 0) == -1 && errno == ESRCH;
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(gone);
}
} // namespace
