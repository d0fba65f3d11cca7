// Game data and process state for the launch tests: data folders as the checks want them, special
// files, and guards that put back the settings records, the current directory and the environment.
#pragma once

#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"
#include "support/byte_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace test_support
{
// The offset of Fall.exe's version marker, written here by hand rather than taken from the code.
constexpr std::uint64_t kFallMarkerOffset = 1796138;

inline void MakeFifo(const std::string& path)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

inline void MakeSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path) << path;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

// A Fall.exe of `size` bytes (sparse, so the 1.7 MB copy costs nothing) with `marker` written at
// the marker offset, cut to whatever fits below `size`.
inline void WriteFallExe(const std::string& path, std::uint64_t size, const std::string& marker = "Ruby")
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    if (size > kFallMarkerOffset)
    {
        const std::size_t fits =
            static_cast<std::size_t>(std::min<std::uint64_t>(marker.size(), size - kFallMarkerOffset));
        ASSERT_EQ(::pwrite(fd, marker.data(), fits, static_cast<off_t>(kFallMarkerOffset)),
                  static_cast<ssize_t>(fits));
    }
    ::close(fd);
}

// Complete game data as the checks want it: <root>/DAGGER/ARENA2 with Fall.exe in DAGGER, and
// <root>/DARK with LFD/BRIEF1.LFD. The data paths are <root>/DAGGER/ARENA2 and <root>/DARK.
inline void WriteGameData(const std::string& root)
{
    for (const char* name : {"MAPS.BSA", "BLOCKS.BSA", "ARCH3D.BSA", "MIDI.BSA", "DAGGER.SND"})
        WriteFile(root + "/DAGGER/ARENA2/" + name);
    WriteFallExe(root + "/DAGGER/Fall.exe", kFallMarkerOffset + 4);
    for (const char* name : {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB", "SPRITES.GOB"})
        WriteFile(root + "/DARK/" + name);
    WriteFile(root + "/DARK/LFD/BRIEF1.LFD");
}

// A fake engine: records its working directory and arguments in $OSTREL_TEST_RECORD/<name>. It
// names mv by its full path because the tests empty PATH.
inline void WriteEngine(const std::string& path, const std::string& name)
{
    WriteFile(path, "#!/bin/sh\n"
                    "record=\"$OSTREL_TEST_RECORD/" +
                        name +
                        "\"\n"
                        "{ pwd -P; printf '%s\\n' \"$#\" \"$@\"; } > \"$record.tmp\" && "
                        "/bin/mv \"$record.tmp\" \"$record\"\n");
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
}

// Puts the two settings records back as they were when the test started.
class SettingsGuard
{
public:
    SettingsGuard() : brannox_(brannoxSettings), corvane_(corvaneSettings) {}
    ~SettingsGuard()
    {
        brannoxSettings = brannox_;
        corvaneSettings = corvane_;
    }
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

private:
    BrannoxSettings brannox_;
    CorvaneSettings corvane_;
};

inline void SetBrannoxDataPath(const std::string& path)
{
    ASSERT_TRUE(StoreFieldText(brannoxSettings.dataPath, path)) << path;
}

inline void SetCorvaneDataPath(const std::string& path)
{
    ASSERT_TRUE(StoreFieldText(corvaneSettings.dataPath, path)) << path;
}

// Changes the current directory for one scope.
class CurrentDirectoryGuard
{
public:
    explicit CurrentDirectoryGuard(const std::string& dir) : old_(std::filesystem::current_path())
    {
        EXPECT_EQ(::chdir(dir.c_str()), 0) << dir;
    }
    ~CurrentDirectoryGuard() { std::filesystem::current_path(old_); }
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

private:
    std::filesystem::path old_;
};

// Sets an environment variable for one scope.
class EnvGuard
{
public:
    EnvGuard(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvGuard()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};
} // namespace test_support
