// Fuzz target: any bytes in Brannox.set and Corvane.set load, and come back cut or zero-padded to the record.
#include "settings/brannox_settings.h"
#include "settings/corvane_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Set once by LLVMFuzzerInitialize to a fresh temporary folder holding Brannox and Corvane
// subfolders; every run writes its settings files there, and RemoveLauncherDir deletes the whole
// tree at exit.
std::string launcherDir;

// Aborting makes the fuzzer keep the input as a crash, with the failed property printed first.
void Require(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "fuzz_settings: %s\n", what);
        std::abort();
    }
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Require(fd >= 0, "cannot create the settings file");
    // The size check skips the write for an empty input, which leaves an empty, truncated file for
    // the loaders.
    Require(size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size),
            "cannot write the settings file");
    ::close(fd);
}

Bytes ReadFile(const std::string& path)
{
    Bytes bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Require(fd >= 0, "the saved file does not open");
    std::uint8_t buffer[1024];
    ssize_t n;
    // The loop ends at end of file (0) or on an error (negative); after an error, the bytes read
    // so far fail the comparison that follows.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    ::close(fd);
    return bytes;
}

// For example, 3 input bytes with a record of 8 give those 3 then 5 zeros, and 10 input bytes give
// only the first 8.
Bytes CutOrPad(const std::uint8_t* data, std::size_t size, std::size_t recordSize)
{
    Bytes expected(data, data + (size < recordSize ? size : recordSize));
    expected.resize(recordSize, 0);
    return expected;
}

// The encoders return a fixed-size array, so it is copied into a vector to compare with the
// expected bytes.
template <std::size_t N>
Bytes ToBytes(const std::array<std::uint8_t, N>& a)
{
    return Bytes(a.begin(), a.end());
}

void RemoveLauncherDir()
{
    // The error_code overload keeps a failed removal at exit from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(launcherDir, ignored);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp rewrites the trailing six X in place, so the pattern must stay writable and end in
    // exactly those.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ostrel-fuzz-settings-XXXXXX";
    Require(::mkdtemp(pattern.data()) != nullptr, "cannot make the launcher folder");
    launcherDir = pattern;
    Require(::mkdir((launcherDir + "/Brannox").c_str(), 0755) == 0 &&
                ::mkdir((launcherDir + "/Corvane").c_str(), 0755) == 0,
            "cannot make the engine folders");
    // Registered only once the folders exist, so the cleanup never runs for a half-made tree.
    std::atexit(RemoveLauncherDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Filled only when a save fails; both saves share it.
    std::string reason;

    // Three routes must give the same record: decode then encode in memory, load from the written
    // file, and the file saved back.
    const Bytes brannoxExpected = CutOrPad(data, size, kBrannoxFileSize);
    Require(ToBytes(EncodeBrannox(DecodeBrannox(data, size))) == brannoxExpected, "Brannox decode/encode");
    WriteFile(launcherDir + "/" + kBrannoxSettingsName, data, size);
    // The check after it expects this load to fill the global brannoxSettings from the file just
    // written.
    LoadBrannoxSettings(launcherDir);
    Require(ToBytes(EncodeBrannox(brannoxSettings)) == brannoxExpected, "Brannox load/encode");
    Require(SaveBrannoxSettings(reason), "Brannox save failed");
    // Reading the saved file back proves a save neither adds nor drops bytes from the record.
    Require(ReadFile(brannoxSettingsPath) == brannoxExpected, "Brannox saved bytes");

    // The same three routes for Corvane, with its own record size.
    const Bytes corvaneExpected = CutOrPad(data, size, kCorvaneFileSize);
    Require(ToBytes(EncodeCorvane(DecodeCorvane(data, size))) == corvaneExpected, "Corvane decode/encode");
    WriteFile(launcherDir + "/" + kCorvaneSettingsName, data, size);
    LoadCorvaneSettings(launcherDir);
    Require(ToBytes(EncodeCorvane(corvaneSettings)) == corvaneExpected, "Corvane load/encode");
    Require(SaveCorvaneSettings(reason), "Corvane save failed");
    Require(ReadFile(corvaneSettingsPath) == corvaneExpected, "Corvane saved bytes");
    return 0;
}
