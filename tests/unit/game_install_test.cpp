// The install against real sources made here by the tools players' files come from (zip, 7z, tar,
// xorriso), and hostile ones written byte by byte with Python: what ends up on disk is checked.
#include "launch/disc_image.h"
#include "launch/game_install.h"
#include "support/launcher_state.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

namespace
{
namespace fs = std::filesystem;
using test_support::TempFolder;

// Runs a tool with an argument vector in `folder`; its exit status.
int RunTool(const std::vector<std::string>& argv, const std::string& folder)
{
    const pid_t child = fork();
    if (child == 0)
    {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        names.insert(fs::relative(it->path(), folder).string());
    return names;
}

class Progress : public InstallListener
{
public:
    std::function<void(const InstallProgress&)> onProgress;
    void OnProgress(const InstallProgress& progress) override
    {
        last = progress;
        if (onProgress)
            onProgress(progress);
    }
    InstallProgress last;
};

// A Python script run with the folder to write in and its arguments.
int Python(const std::string& folder, const std::string& script, const std::vector<std::string>& args = {})
{
    std::vector<std::string> argv = {"python3", "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv, folder);
}

// 2048-byte sectors of an ISO image as a MODE1/2352 track: sync, header, payload, and the EDC/ECC
// area left zero (nothing here reads it).
constexpr const char* kIsoToBin = R"(
import sys
iso = open(sys.argv[1], 'rb').read()
out = open(sys.argv[2], 'wb')
for n in range(len(iso) // 2048):
    lba = n + 150
    msf = bytes([int(str(lba // 4500), 16), int(str(lba // 75 % 60), 16), int(str(lba % 75), 16)])
    out.write(b'\x00' + b'\xff' * 10 + b'\x00' + msf + b'\x01' + iso[n*2048:(n+1)*2048] + b'\x00' * 288)
)";

class GameInstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test_support::WriteGameData(source);
        fs::create_directories(made);
    }

    InstallOutcome Install(const std::string& from, EngineId engine = ENGINE_BRANNOX,
                           const InstallLimits& limits = {}, Progress* progress = nullptr,
                           const std::atomic<bool>* cancel = nullptr)
    {
        InstallRequest request;
        request.engine = engine;
        request.source = from;
        request.destination = destination;
        request.limits = limits;
        Progress own;
        std::atomic<bool> never{false};
        return InstallGameData(request, cancel != nullptr ? *cancel : never,
                               progress != nullptr ? *progress : own);
    }

    TempFolder temp;
    std::string source = temp / "source"; // the game's files
    std::string made = temp / "made";     // the sources made from them
    std::string destination = temp / "Games/Brannox";
};

TEST_F(GameInstallTest, EachFormatInstallsAndFindsTheDataFolder)
{
    // Each archive holds only the two top folders, run from inside the source so their names start
    // the entries; the ISO below takes the whole source folder instead.
    ASSERT_EQ(RunTool({"zip", "-qr", made + "/game.zip", "DAGGER", "DARK"}, source), 0);
    ASSERT_EQ(RunTool({"7z", "a", "-bd", made + "/game.7z", "DAGGER", "DARK"}, source), 0);
    ASSERT_EQ(RunTool({"tar", "-czf", made + "/game.tar.gz", "DAGGER", "DARK"}, source), 0);
    ASSERT_EQ(RunTool({"tar", "-cJf", made + "/game.tar.xz", "DAGGER", "DARK"}, source), 0);
    // Rock Ridge with -r: the disc's read-only modes (0444 files, 0555 folders).
    ASSERT_EQ(RunTool({"xorriso", "-as", "mkisofs", "-quiet", "-J", "-r", "-o", made + "/game.iso", source},
                      source),
              0);
    // The raw track gets a name with a space, which the cue sheet below must quote to find it.
    ASSERT_EQ(Python(made, kIsoToBin, {made + "/game.iso", made + "/game disc.bin"}), 0);
    // CRLF line ends and an audio track after the data track, so the sheet's parser has to skip
    // both and still pick track 01.
    test_support::WriteFile(made + "/game.cue", "FILE \"game disc.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n"
                                                "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n");
    // The cue sheet and the raw .bin it names are both tried as sources, so a disc can be
    // installed from either file.
    for (const char* name :
         {"game.zip", "game.7z", "game.tar.gz", "game.tar.xz", "game.iso", "game.cue", "game disc.bin"})
    {
        SCOPED_TRACE(name);
        Progress progress;
        InstallRequest request;
        // The fixture's Install is given this listener so the total it last reported can be
        // checked against the count written.
        const InstallOutcome outcome = Install(made + "/" + std::string(name), ENGINE_BRANNOX, {}, &progress);
        ASSERT_EQ(outcome.end, InstallEnd::Installed) << outcome.message;
        EXPECT_EQ(outcome.dataFolder, destination + "/DAGGER/ARENA2");
        // Eleven files are expected from every format, so each one is assumed to carry the same
        // set that WriteGameData wrote.
        EXPECT_EQ(outcome.filesWritten, 11u);
        EXPECT_EQ(progress.last.filesTotal, 11u);
        // A size of the marker offset plus four shows Fall.exe came through whole, not cut before
        // its marker.
        EXPECT_EQ(fs::file_size(destination + "/DAGGER/Fall.exe"), test_support::kFallMarkerOffset + 4);
        // Every file and folder is the owner's to change, whatever the source said.
        for (const std::string& entry : Listing(destination))
        {
            const fs::perms perms = fs::status(destination + "/" + entry).permissions();
            EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none) << entry;
        }
        // The destination folder itself is checked apart, since Listing gives only what lies under
        // it.
        EXPECT_NE(fs::status(destination).permissions() & fs::perms::owner_write, fs::perms::none);
        // Cleared between formats so each install starts with no destination, as a fresh install
        // would.
        test_support::RemoveTree(temp / "Games");
    }
    // The same zip with the other engine: the data folder is chosen per engine, DARK here rather
    // than DAGGER/ARENA2.
    const InstallOutcome corvane = Install(made + "/game.zip", ENGINE_CORVANE);
    ASSERT_EQ(corvane.end, InstallEnd::Installed) << corvane.message;
    EXPECT_EQ(corvane.dataFolder, destination + "/DARK");
}

TEST_F(GameInstallTest, AFolderSuchAsAMountedDiscIsCopied)
{
    // A relative link that stays inside the source; the copy must keep it as a link rather than
    // follow it to a file.
    fs::create_symlink("ARENA2/MAPS.BSA", source + "/DAGGER/maps-link");
    const InstallOutcome outcome = Install(source);
    ASSERT_EQ(outcome.end, InstallEnd::Installed) << outcome.message;
    EXPECT_EQ(outcome.dataFolder, destination + "/DAGGER/ARENA2");
    EXPECT_TRUE(fs::is_symlink(destination + "/DAGGER/maps-link"));
}

TEST_F(GameInstallTest, DataUnderAStoresFoldersIsFound)
{
    fs::create_directories(made + "/app");
    // Moving DAGGER under an extra top folder means the data folder is found one level deeper than
    // in a plain archive.
    fs::rename(source + "/DAGGER", made + "/app/DAGGER");
    ASSERT_EQ(RunTool({"zip", "-qr", "store.zip", "app"}, made), 0);
    const InstallOutcome outcome = Install(made + "/store.zip");
    ASSERT_EQ(outcome.end, InstallEnd::Installed) << outcome.message;
    EXPECT_EQ(outcome.dataFolder, destination + "/app/DAGGER/ARENA2");
}

// Hostile entries, each in an archive of its own, written with Python's zipfile and tarfile.
constexpr const char* kHostile = R"(
import io, sys, tarfile, zipfile
kind = sys.argv[1]
def tar(members):
    with tarfile.open(kind + '.tar', 'w') as t:
        for info, data in members:
            t.addfile(info, io.BytesIO(data) if data is not None else None)
def member(name, type=tarfile.REGTYPE, data=b'', link=''):
    info = tarfile.TarInfo(name)
    info.type = type
    info.size = len(data) if type == tarfile.REGTYPE else 0
    info.linkname = link
    return (info, data if type == tarfile.REGTYPE else None)
if kind == 'traversal':
    with zipfile.ZipFile('traversal.zip', 'w') as z:
        z.writestr('DAGGER/ok.txt', 'fine')
        z.writestr('../evil.txt', 'outside')
elif kind == 'absolute':
    with zipfile.ZipFile('absolute.zip', 'w') as z:
        z.writestr('DAGGER/ok.txt', 'fine')
        entry = zipfile.ZipInfo('x')
        entry.filename = sys.argv[2]  # as given: ZipInfo() itself would strip the leading '/'
        z.writestr(entry, 'outside')
elif kind == 'symlink':
    tar([member('DAGGER/ok.txt', data=b'fine'), member('DAGGER/out', tarfile.SYMTYPE, link=sys.argv[2]),
         member('DAGGER/out/evil.txt', data=b'outside')])
elif kind == 'hardlink':
    tar([member('DAGGER/ok.txt', data=b'fine'), member('DAGGER/passwd', tarfile.LNKTYPE, link=sys.argv[2])])
elif kind == 'device':
    tar([member('DAGGER/ok.txt', data=b'fine'), member('DAGGER/null', tarfile.CHRTYPE)])
elif kind == 'fifo':
    tar([member('DAGGER/ok.txt', data=b'fine'), member('DAGGER/pipe', tarfile.FIFOTYPE)])
elif kind == 'case':
    tar([member('DAGGER/ARENA2/MAPS.BSA', data=b'one'), member('dagger/arena2/maps.bsa', data=b'two')])
elif kind == 'twice':
    tar([member('DAGGER/MAPS.BSA', data=b'one'), member('DAGGER/MAPS.BSA', data=b'two')])
elif kind == 'bomb':
    with zipfile.ZipFile('bomb.zip', 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('DAGGER/zeros', bytes(8 << 20))
elif kind == 'liar':
    # Declares 1000 bytes in both headers and inflates to 100000.
    with zipfile.ZipFile('liar.zip', 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('DAGGER/ARENA2/MAPS.BSA', b'A' * 100000)
    data = bytearray(open('liar.zip', 'rb').read())
    data[22:26] = (1000).to_bytes(4, 'little')
    central = data.rfind(b'PK\x01\x02')
    data[central + 24:central + 28] = (1000).to_bytes(4, 'little')
    open('liar.zip', 'wb').write(data)
)";

TEST_F(GameInstallTest, HostileEntriesStopTheInstallAndLeaveNothing)
{
    // A folder beside the destination that hostile links aim at; its target.txt must stay as it
    // is.
    const std::string outside = temp / "outside";
    fs::create_directories(outside);
    // An absolute name in plain ASCII: Python would not store the temporary folder's bytes as they are.
    const std::string evil = "/tmp/ostrel-install-evil-" + std::to_string(getpid());
    test_support::WriteFile(outside + "/target.txt", "keep");
    struct Case
    {
        std::vector<std::string> args;
        std::string file;
        std::string words; // in the message
    };
    const Case cases[] = {
        {{"traversal"}, "traversal.zip", "outside the destination"},
        {{"absolute", evil}, "absolute.zip", "outside the destination"},
        {{"symlink", outside}, "symlink.tar", "link that points outside"},
        {{"symlink", "../../outside"}, "symlink.tar", "link that points outside"},
        {{"hardlink", outside + "/target.txt"}, "hardlink.tar", "link that points outside"},
        {{"hardlink", "../outside/target.txt"}, "hardlink.tar", "link that points outside"},
        {{"device"}, "device.tar", "device or special file"},
        {{"fifo"}, "fifo.tar", "device or special file"},
        {{"case"}, "case.tar", "differ only in case"},
        {{"twice"}, "twice.tar", "twice"},
    };
    // The whole temp folder is listed, so an unchanged listing after each case shows nothing was
    // written outside, in the destination, or left in made.
    const std::set<std::string> before = Listing(temp.Path());
    for (const Case& c : cases)
    {
        // args.back() tells apart the two symlink and two hardlink cases, which share a file name.
        SCOPED_TRACE(c.file + " " + c.args.back());
        ASSERT_EQ(Python(made, kHostile, c.args), 0);
        const InstallOutcome outcome = Install(made + "/" + c.file);
        EXPECT_EQ(outcome.end, InstallEnd::Failed);
        EXPECT_NE(outcome.message.find(c.words), std::string::npos) << outcome.message;
        // Fails if the install made its destination before the bad entry was found and did not
        // take it away again.
        EXPECT_FALSE(fs::exists(destination)) << "the destination was made for the install";
        // The archive is removed so the next listing can match the one taken before the loop.
        fs::remove(made + "/" + c.file);
        EXPECT_EQ(Listing(temp.Path()), before);
    }
    // The traversal entry '../evil.txt' would land here if its name were joined onto the
    // destination unchecked.
    EXPECT_FALSE(fs::exists(temp / "evil.txt"));
    EXPECT_FALSE(fs::exists(evil));
}

TEST_F(GameInstallTest, BombsAndLiesAreStoppedWhileWriting)
{
    ASSERT_EQ(Python(made, kHostile, {"bomb"}), 0);
    ASSERT_EQ(Python(made, kHostile, {"liar"}), 0);
    InstallLimits small;
    // With a 1 MiB floor the ratio check starts after the first megabyte of the 8 MiB of zeros,
    // which deflate to very little.
    small.ratioFloorBytes = 1 << 20;
    InstallOutcome outcome = Install(made + "/bomb.zip", ENGINE_BRANNOX, small);
    EXPECT_EQ(outcome.end, InstallEnd::Failed);
    EXPECT_NE(outcome.message.find("archive bomb"), std::string::npos) << outcome.message;
    EXPECT_FALSE(fs::exists(destination));

    small = {};
    // A 4 MiB cap is smaller than the 8 MiB entry; only the message is checked here, not the end
    // state.
    small.maxFileBytes = 4 << 20;
    outcome = Install(made + "/bomb.zip", ENGINE_BRANNOX, small);
    EXPECT_NE(outcome.message.find("is larger than"), std::string::npos) << outcome.message;
    EXPECT_FALSE(fs::exists(destination));

    // Default limits: the entry is stopped because it inflates past the 1000 bytes both its
    // headers declare.
    outcome = Install(made + "/liar.zip");
    EXPECT_EQ(outcome.end, InstallEnd::Failed);
    // libarchive may notice the lie first; either way it is damage, and nothing stays.
    EXPECT_NE(outcome.message.find("damaged"), std::string::npos) << outcome.message;
    EXPECT_FALSE(fs::exists(destination));
}

TEST_F(GameInstallTest, ATruncatedSourceLeavesNothingHalfWritten)
{
    // Random bytes, so the files are as long in the archive as on disk.
    ASSERT_EQ(Python(source, "import os; open('DAGGER/ARENA2/MAPS.BSA','wb').write(os.urandom(600000))"), 0);
    ASSERT_EQ(RunTool({"zip", "-qr", made + "/game.zip", "DAGGER"}, source), 0);
    ASSERT_EQ(RunTool({"tar", "-czf", made + "/game.tar.gz", "DAGGER"}, source), 0);
    for (const char* name : {"game.zip", "game.tar.gz"})
    {
        SCOPED_TRACE(name);
        const std::string path = made + "/" + std::string(name);
        // Halving drops the zip's central directory at its end and cuts the gzip stream partway
        // through.
        fs::resize_file(path, fs::file_size(path) / 2);
        const InstallOutcome outcome = Install(path);
        EXPECT_EQ(outcome.end, InstallEnd::Failed);
        EXPECT_FALSE(outcome.message.empty());
        EXPECT_FALSE(fs::exists(destination));
    }
}

TEST_F(GameInstallTest, CancelRemovesExactlyWhatTheInstallWrote)
{
    // Three million random bytes in an uncompressed tar give the writer enough to pass the
    // one-million mark before MAPS.BSA ends.
    ASSERT_EQ(Python(source, "import os; open('DAGGER/ARENA2/MAPS.BSA','wb').write(os.urandom(3000000))"), 0);
    ASSERT_EQ(RunTool({"tar", "-cf", made + "/game.tar", "DAGGER", "DARK"}, source), 0);
    // The player's own file in the destination, and a folder of the same name as one in the source.
    test_support::WriteFile(destination + "/notes.txt", "mine");
    // A DAGGER folder that exists before the install, which also writes into DAGGER, so cancelling
    // must keep it and saves.txt while taking away what the install added.
    fs::create_directories(destination + "/DAGGER");
    test_support::WriteFile(destination + "/DAGGER/saves.txt", "mine too");
    const std::set<std::string> before = Listing(destination);

    std::atomic<bool> cancel{false};
    Progress progress;
    progress.onProgress = [&](const InstallProgress& now)
    {
        // Cancel is set from inside the progress callback, so the install sees it on its next
        // check during writing.
        if (now.bytesDone > 1000000)
            cancel = true;
    };
    InstallRequest request;
    request.source = made + "/game.tar";
    request.destination = destination;
    // The destination already holds the player's files, so the install must be told to write into
    // a folder that is not empty.
    request.intoNonEmpty = true;
    const InstallOutcome outcome = InstallGameData(request, cancel, progress);
    EXPECT_EQ(outcome.end, InstallEnd::Cancelled);
    EXPECT_GT(progress.last.bytesDone, 1000000u);
    // An equal listing shows the cancel removed every file and folder the install made and nothing
    // that was there before.
    EXPECT_EQ(Listing(destination), before);

    // Without the player's say, a folder with files is not written into.
    request.intoNonEmpty = false;
    cancel = false;
    // The same request once more, now without leave to write into a non-empty folder; it is
    // refused and the folder is not touched.
    const InstallOutcome refused = InstallGameData(request, cancel, progress);
    EXPECT_EQ(refused.end, InstallEnd::Failed);
    EXPECT_NE(refused.message.find("not empty"), std::string::npos) << refused.message;
    EXPECT_EQ(Listing(destination), before);
}

TEST_F(GameInstallTest, ASourceWithoutTheGameSaysWhatIsMissingAndCanBeRemoved)
{
    fs::remove(source + "/DAGGER/ARENA2/MAPS.BSA");
    ASSERT_EQ(RunTool({"zip", "-qr", made + "/partial.zip", "DAGGER"}, source), 0);
    InstallOutcome outcome = Install(made + "/partial.zip");
    ASSERT_EQ(outcome.end, InstallEnd::NotTheGame);
    EXPECT_NE(outcome.message.find("MAPS.BSA"), std::string::npos) << outcome.message;
    // A NotTheGame outcome still hands back what was written, so the caller decides whether to
    // keep it.
    ASSERT_TRUE(outcome.written);
    EXPECT_TRUE(fs::exists(destination + "/DAGGER/ARENA2/BLOCKS.BSA"));
    outcome.written->RemoveWritten();
    // The destination did not exist before, so removing what was written takes the folder itself
    // too.
    EXPECT_FALSE(fs::exists(destination));

    test_support::WriteFile(source + "/DAGGER/ARENA2/MAPS.BSA");
    // Fall.exe written with another version word at the marker offset, so the data is complete but
    // the version check fails.
    test_support::WriteFallExe(source + "/DAGGER/Fall.exe", test_support::kFallMarkerOffset + 4, "Opal");
    ASSERT_EQ(RunTool({"zip", "-qr", made + "/old.zip", "DAGGER"}, source), 0);
    outcome = Install(made + "/old.zip");
    ASSERT_EQ(outcome.end, InstallEnd::NotTheGame);
    EXPECT_EQ(outcome.fallVersion, FallVersion::Wrong);
    EXPECT_NE(outcome.message.find("not version 213"), std::string::npos) << outcome.message;
}

TEST_F(GameInstallTest, AFullDestinationEndsWithTheSystemsWords)
{
    const std::string small = temp / "small";
    fs::create_directories(small);
    // An 8 MiB tmpfs gives a destination with a known small free space; mounting it needs root, so
    // the test is skipped otherwise.
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8m") != 0)
        GTEST_SKIP() << "a tmpfs needs root";
    // Unmounted however the test ends, so a failed assertion leaves no mount behind.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> unmount(
        &small, [](const std::string* path) { umount2(path->c_str(), MNT_DETACH); });
    ASSERT_EQ(Python(source, "import os; open('DAGGER/ARENA2/MAPS.BSA','wb').write(os.urandom(3000000))"), 0);
    ASSERT_EQ(RunTool({"tar", "-cf", made + "/game.tar", "DAGGER"}, source), 0);
    // Ten million bytes are more than the 8 MiB tmpfs can hold, so this archive is refused on
    // space alone.
    ASSERT_EQ(Python(source, "import os; open('big','wb').write(os.urandom(10000000))"), 0);
    ASSERT_EQ(RunTool({"tar", "-cf", made + "/big.tar", "big"}, source), 0);
    // Set after the mount so the fixture's Install writes onto the small tmpfs.
    destination = small + "/Brannox";

    // Too big for the free space: refused before anything is written.
    InstallOutcome outcome = Install(made + "/big.tar");
    EXPECT_EQ(outcome.end, InstallEnd::Failed);
    EXPECT_NE(outcome.message.find("free"), std::string::npos) << outcome.message;
    EXPECT_FALSE(fs::exists(destination));

    // The disk fills while writing (something else takes the space): the system's words, nothing left.
    Progress progress;
    bool filled = false;
    progress.onProgress = [&](const InstallProgress& now)
    {
        // The filler is written once, at the first progress in the Writing phase, after the
        // free-space check has passed for the three-million-byte tar.
        if (now.phase == InstallPhase::Writing && !filled)
        {
            filled = true;
            std::ofstream filler(small + "/filler", std::ios::binary);
            const std::string chunk(1 << 16, 'x');
            // Writes until the stream fails, which leaves the tmpfs full for the install's next
            // write.
            while (filler.write(chunk.data(), chunk.size()))
                ;
        }
    };
    outcome = Install(made + "/game.tar", ENGINE_BRANNOX, {}, &progress);
    EXPECT_EQ(outcome.end, InstallEnd::Failed);
    // "No space left" is the start of the system's text for ENOSPC, passed on in the message.
    EXPECT_NE(outcome.message.find("No space left"), std::string::npos) << outcome.message;
    EXPECT_FALSE(fs::exists(destination));
    // The filler is not the install's, so it stays when the install takes away what it wrote.
    EXPECT_TRUE(fs::exists(small + "/filler"));
}

TEST(DiscImage, CueSheetsNameTheirFirstDataTrack)
{
    auto track =
        FirstDataTrack("REM x\nFILE \"My Game.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                       "  TRACK 02 MODE1/2352\n    INDEX 00 00:02:00\n    INDEX 01 00:02:10\n");
    ASSERT_TRUE(track);
    EXPECT_EQ(track->file, "My Game.bin");
    // INDEX 01 at 00:02:10 is 2 seconds of 75 sectors plus 10, so 160 sectors of 2352 bytes from
    // the file's start; INDEX 00 is passed over.
    EXPECT_EQ(track->startByte, (2 * 75 + 10) * 2352u);
    // MODE1/2352 sectors have 12 sync bytes and a 4-byte header before their 2048-byte payload.
    EXPECT_EQ(track->payloadOffset, 16u);
    // Lower-case keywords, an unquoted name and a track number without a leading zero are taken as
    // well.
    track = FirstDataTrack("file game.bin binary\ntrack 1 mode2/2352\nindex 1 00:00:00\n");
    ASSERT_TRUE(track);
    // MODE2 sectors carry 8 more subheader bytes, so the payload starts at 24.
    EXPECT_EQ(track->payloadOffset, 24u);
    // A track in a WAVE file is not data, even when the track says MODE1.
    EXPECT_FALSE(FirstDataTrack("FILE \"a.wav\" WAVE\n TRACK 01 MODE1/2352\n INDEX 01 00:00:00\n"));
    EXPECT_FALSE(FirstDataTrack("FILE a.bin BINARY\n TRACK 01 AUDIO\n INDEX 01 00:00:00\n"));
    // 61 seconds is out of range, so the whole sheet is refused.
    EXPECT_FALSE(FirstDataTrack("FILE a.bin BINARY\n TRACK 01 MODE1/2352\n INDEX 01 00:61:00\n"));

    const DataTrack raw{"", 2352, 16, 2352 * 10};
    // Track byte 0 is the first payload byte of sector 0, at the track's start plus the 16-byte
    // header.
    EXPECT_EQ(TrackByteInFile(raw, 0).fileOffset, 2352u * 10 + 16);
    // Byte 2049 is byte 1 of the second sector's payload: 2352 * 10 + 2352 + 16 + 1.
    EXPECT_EQ(TrackByteInFile(raw, 2049).fileOffset, 2352u * 11 + 16 + 1);
    // The length is what remains of that sector's payload, 2048 - 1, so a read stops before the
    // next sector's header.
    EXPECT_EQ(TrackByteInFile(raw, 2049).length, 2047u);
    // Past the start, the file holds 3 whole sectors and 100 bytes of a fourth; only whole sectors
    // count, 3 * 2048.
    EXPECT_EQ(TrackImageSize(raw, 2352 * 13 + 100), 3u * 2048);
}
} // namespace
