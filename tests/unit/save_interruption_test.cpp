// Saves killed at random moments, and two processes saving at once: each settings file is always
// one whole record that was saved.
#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include "support/byte_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <random>
#include <thread>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace test_support;

namespace
{
constexpr int kKills = 1000;

// Every field changes with the counter, so a file holding the start of one record and the end of
// another cannot match any record.
BrannoxSettings BrannoxRecord(std::uint32_t n)
{
    BrannoxSettings s = DefaultBrannoxSettings();
    s.header = n;
    const bool stored = StoreFieldText(s.dataPath, "/games/run-" + std::to_string(n) + "/ARENA2") &&
                        StoreFieldText(s.modPath, "/mods/run-" + std::to_string(n));
    EXPECT_TRUE(stored);
    s.textureFilter = static_cast<std::int8_t>(n % 5);
    s.aux = static_cast<std::uint8_t>(n >> 8);
    s.flags = static_cast<std::uint16_t>(n);
    s.videoWidth = static_cast<std::int16_t>(640 + n % 1000);
    s.videoHeight = static_cast<std::int16_t>(480 + n % 700);
    s.videoRefresh = static_cast<std::uint8_t>(n);
    s.padding[0] = static_cast<std::uint8_t>(n >> 16);
    return s;
}

const std::string kCorvanePrefix = "/games/dark-";

CorvaneSettings CorvaneRecord(std::uint32_t n)
{
    CorvaneSettings s = DefaultCorvaneSettings();
    EXPECT_TRUE(StoreFieldText(s.dataPath, kCorvanePrefix + std::to_string(n)));
    s.dataPath[259] = static_cast<char>(n);
    return s;
}

Bytes ReadAll(const fs::path& path)
{
    return ReadBytes(path.string());
}

template <std::size_t N>
Bytes ToBytes(const std::array<std::uint8_t, N>& a)
{
    return Bytes(a.begin(), a.end());
}

// A tmpfs folder (/dev/shm) when there is one: the fsyncs of each save cost nothing there, so a
// thousand kills run in seconds. What a kill can leave behind does not depend on the disk.
fs::path MakeScratchFolder()
{
    std::string base = fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return MakeTempFolder(base + "/ostrel-kill-XXXXXX");
}

// Saves record after record from `first` on, both files in turn, until killed. `started` holds the
// counter of the record being saved; a failed save ends the child with status 1.
[[noreturn]] void SaveForever(std::uint32_t first, std::atomic<std::uint32_t>* started, int readyFd)
{
    const char ready = 1;
    if (::write(readyFd, &ready, 1) != 1)
        ::_exit(2);
    for (std::uint32_t n = first;; ++n)
    {
        started->store(n);
        std::string reason;
        brannoxSettings = BrannoxRecord(n);
        if (!SaveBrannoxSettings(reason))
            ::_exit(1);
        corvaneSettings = CorvaneRecord(n);
        if (!SaveCorvaneSettings(reason))
            ::_exit(1);
    }
}
} // namespace

class SaveInterruption : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = MakeScratchFolder();
        ASSERT_FALSE(dir.empty());
        fs::create_directory(dir / "Brannox");
        fs::create_directory(dir / "Corvane");
        void* shared = ::mmap(nullptr, sizeof(std::atomic<std::uint32_t>), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(shared, MAP_FAILED);
        started = new (shared) std::atomic<std::uint32_t>(0);
    }
    void TearDown() override
    {
        if (started != nullptr)
            ::munmap(started, sizeof(std::atomic<std::uint32_t>));
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Record 0 of both engines on disk, so each file exists before any saver starts.
    void SaveRecordZero()
    {
        LoadBrannoxSettings(dir.string());
        LoadCorvaneSettings(dir.string());
        brannoxSettings = BrannoxRecord(0);
        corvaneSettings = CorvaneRecord(0);
        std::string reason;
        ASSERT_TRUE(SaveBrannoxSettings(reason)) << reason;
        ASSERT_TRUE(SaveCorvaneSettings(reason)) << reason;
    }

    fs::path dir;
    std::atomic<std::uint32_t>* started = nullptr; // shared with the saving child
};

TEST_F(SaveInterruption, AKilledSaverLeavesAWholeEarlierRecord)
{
    const fs::path brannoxFile = dir / "Brannox" / "Brannox.set";
    const fs::path corvaneFile = dir / "Corvane" / "Corvane.set";

    // Record 0 is on disk before the first child starts, so each file always exists.
    ASSERT_NO_FATAL_FAILURE(SaveRecordZero());

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 2000);

    std::uint32_t next = 1;
    std::uint32_t lastBrannox = 0;
    std::uint32_t lastCorvane = 0;
    int leftTemporary = 0;
    std::ptrdiff_t temporaries = 0;
    for (int round = 0; round < kKills && !HasFailure(); ++round)
    {
        SCOPED_TRACE("kill " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            ::close(ready[0]);
            SaveForever(next, started, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool childReady = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (childReady)
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver ended by itself, status " << status;
        const std::uint32_t newest = started->load();

        // Saved before: not older than what the file held after the previous kill, not newer
        // than the record the child was saving when it died.
        const Bytes brannox = ReadAll(brannoxFile);
        ASSERT_EQ(brannox.size(), kBrannoxFileSize);
        const std::uint32_t b = GetU32(brannox.data());
        ASSERT_TRUE(b >= lastBrannox && b <= newest)
            << b << " not in [" << lastBrannox << ", " << newest << "]";
        ASSERT_EQ(brannox, ToBytes(EncodeBrannox(BrannoxRecord(b)))) << "record " << b;

        const Bytes corvane = ReadAll(corvaneFile);
        ASSERT_EQ(corvane.size(), kCorvaneFileSize);
        const std::string text = FieldText(DecodeCorvane(corvane.data(), corvane.size()).dataPath);
        ASSERT_EQ(text.rfind(kCorvanePrefix, 0), 0u) << text;
        const std::uint32_t c =
            static_cast<std::uint32_t>(std::strtoul(text.c_str() + kCorvanePrefix.size(), nullptr, 10));
        ASSERT_TRUE(c >= lastCorvane && c <= newest)
            << c << " not in [" << lastCorvane << ", " << newest << "]";
        ASSERT_EQ(corvane, ToBytes(EncodeCorvane(CorvaneRecord(c)))) << "record " << c;

        // Each save has a temporary of its own; a kill inside a save leaves one more behind.
        const std::ptrdiff_t entries =
            std::distance(fs::directory_iterator(dir / "Brannox"), fs::directory_iterator()) +
            std::distance(fs::directory_iterator(dir / "Corvane"), fs::directory_iterator()) - 2;
        if (entries > temporaries)
            ++leftTemporary;
        temporaries = entries;
        lastBrannox = b;
        lastCorvane = c;
        next = newest + 1; // every child saves records no earlier child did
    }
    // A kill that leaves a temporary behind landed inside a save; without any, the run proved nothing.
    EXPECT_GT(leftTemporary, 0);
    RecordProperty("kills_inside_a_save", leftTemporary);
    RecordProperty("records_saved", static_cast<int>(next));
}

namespace
{
constexpr int kConcurrentSaves = 3000;
constexpr std::uint32_t kSecondSaverBase = 1000000;

// Saves records first + 1 ... first + kConcurrentSaves of both files once the start byte comes.
// A save that reports a failure is told on stderr and the child ends with status 1, after the
// rest of its saves, so that the reader goes on meeting whatever the failures left.
[[noreturn]] void SaveRecords(std::uint32_t first, int startFd)
{
    char start = 0;
    if (::read(startFd, &start, 1) != 1)
        ::_exit(2);
    int failed = 0;
    for (std::uint32_t n = first + 1; n <= first + kConcurrentSaves; ++n)
    {
        std::string reason;
        brannoxSettings = BrannoxRecord(n);
        if (!SaveBrannoxSettings(reason) && failed++ == 0)
            std::fprintf(stderr, "Brannox save %u: %s\n", n, reason.c_str());
        corvaneSettings = CorvaneRecord(n);
        if (!SaveCorvaneSettings(reason) && failed++ == 0)
            std::fprintf(stderr, "Corvane save %u: %s\n", n, reason.c_str());
    }
    ::_exit(failed == 0 ? 0 : 1);
}

// The counter of the whole record `bytes` holds, or a text saying what is wrong with it.
std::optional<std::uint32_t> BrannoxCounter(const Bytes& bytes, std::string& problem)
{
    if (bytes.size() != kBrannoxFileSize)
    {
        problem = "Brannox.set has " + std::to_string(bytes.size()) + " bytes";
        return std::nullopt;
    }
    const std::uint32_t n = GetU32(bytes.data());
    if (bytes != ToBytes(EncodeBrannox(BrannoxRecord(n))))
    {
        problem = "Brannox.set is not record " + std::to_string(n);
        return std::nullopt;
    }
    return n;
}

std::optional<std::uint32_t> CorvaneCounter(const Bytes& bytes, std::string& problem)
{
    if (bytes.size() != kCorvaneFileSize)
    {
        problem = "Corvane.set has " + std::to_string(bytes.size()) + " bytes";
        return std::nullopt;
    }
    const std::string text = FieldText(DecodeCorvane(bytes.data(), bytes.size()).dataPath);
    const std::uint32_t n =
        text.rfind(kCorvanePrefix, 0) == 0
            ? static_cast<std::uint32_t>(std::strtoul(text.c_str() + kCorvanePrefix.size(), nullptr, 10))
            : 0;
    if (bytes != ToBytes(EncodeCorvane(CorvaneRecord(n))))
    {
        problem = "Corvane.set is not record " + std::to_string(n);
        return std::nullopt;
    }
    return n;
}

bool SavedBy(std::uint32_t n, std::uint32_t first)
{
    return n > first && n <= first + kConcurrentSaves;
}
} // namespace

TEST_F(SaveInterruption, ConcurrentSaversLeaveWholeRecordsAndReportTruly)
{
    const fs::path brannoxFile = dir / "Brannox" / "Brannox.set";
    const fs::path corvaneFile = dir / "Corvane" / "Corvane.set";
    ASSERT_NO_FATAL_FAILURE(SaveRecordZero());

    // Two processes save records of their own, started together; this one reads both files
    // meanwhile.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const std::uint32_t firsts[2] = {0, kSecondSaverBase};
    pid_t savers[2];
    for (int i = 0; i < 2; ++i)
    {
        savers[i] = ::fork();
        ASSERT_GE(savers[i], 0);
        if (savers[i] == 0)
        {
            ::close(start[1]);
            SaveRecords(firsts[i], start[0]);
        }
    }
    ::close(start[0]);
    const char go[2] = {1, 1};
    ASSERT_EQ(::write(start[1], go, 2), 2);
    ::close(start[1]);

    const auto known = [&](std::uint32_t n)
    { return n == 0 || SavedBy(n, firsts[0]) || SavedBy(n, firsts[1]); };
    int reads = 0;
    int running = 2;
    int statuses[2] = {-1, -1};
    std::string problem;
    while (running > 0)
    {
        for (int i = 0; i < 2; ++i)
            if (statuses[i] == -1 && ::waitpid(savers[i], &statuses[i], WNOHANG) == savers[i])
                --running;
        const std::optional<std::uint32_t> b = BrannoxCounter(ReadAll(brannoxFile), problem);
        const std::optional<std::uint32_t> c = b ? CorvaneCounter(ReadAll(corvaneFile), problem) : b;
        if (!c || !known(*b) || !known(*c))
        {
            if (problem.empty())
                problem = "a record no saver wrote";
            break;
        }
        ++reads;
    }
    for (int i = 0; i < 2; ++i)
        if (statuses[i] == -1)
        {
            ::kill(savers[i], SIGKILL);
            ::waitpid(savers[i], &statuses[i], 0);
        }
    EXPECT_EQ(problem, "") << "after " << reads << " whole reads";
    for (int status : statuses)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save reported a failure";
    RecordProperty("reads", reads);

    // Each file ends with the last record of one saver, and no temporary is left beside it.
    std::string ignored;
    for (const auto& [file, counter] :
         {std::pair{brannoxFile, BrannoxCounter(ReadAll(brannoxFile), ignored)},
          std::pair{corvaneFile, CorvaneCounter(ReadAll(corvaneFile), ignored)}})
    {
        ASSERT_TRUE(counter.has_value()) << file;
        EXPECT_TRUE(*counter == firsts[0] + kConcurrentSaves || *counter == firsts[1] + kConcurrentSaves)
            << file << " holds " << *counter;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            EXPECT_EQ(entry.path(), file) << "left behind";
    }
}
