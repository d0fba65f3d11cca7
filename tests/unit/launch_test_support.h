// Helpers for the launch tests: temp folders with awkward names, game data, settings, dropped privileges.
#pragma once

#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace launch_test
{
namespace fs = std::filesystem;

// The offset of Fall.exe's version marker, written here by hand rather than taken from the code.
constexpr std::uint64_t kFallMarkerOffset = 1796138;

// Removes a tree even where a test took the permissions away (a non-root user needs them back).
inline void RemoveTree(const std::string& path)
{
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ignored);
    for (auto it = fs::recursive_directory_iterator(path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

// A fresh folder whose name holds a space, quotes, '$', ';' and non-ASCII bytes, so every path the
// launcher builds from it must be treated as plain bytes. Removed with its contents.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern =
            (fs::temp_directory_path() / "ostrel launch 'q\" $x;y \xc3\xa9-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
        path_ = pattern;
        // Traversable by the unprivileged user the permission tests switch to.
        ::chmod(path_.c_str(), 0755);
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& content = "data")
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    ASSERT_TRUE(out.good()) << path;
}

inline void MakeFolder(const std::string& path)
{
    fs::create_directories(path);
}

inline std::string NewFolder(const std::string& path)
{
    fs::create_directories(path);
    return path;
}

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
    fs::create_directories(fs::path(path).parent_path());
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
// <root>/DARK with LFD/BRIEF1.LFD. Returns nothing; the data paths are <root>/DAGGER/ARENA2 and <root>/DARK.
inline void WriteGameData(const std::string& root)
{
    for (const char* name : {"MAPS.BSA", "BLOCKS.BSA", "ARCH3D.BSA", "MIDI.BSA", "DAGGER.SND"})
        WriteFile(root + "/DAGGER/ARENA2/" + name);
    WriteFallExe(root + "/DAGGER/Fall.exe", kFallMarkerOffset + 4);
    for (const char* name : {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB", "SPRITES.GOB"})
        WriteFile(root + "/DARK/" + name);
    WriteFile(root + "/DARK/LFD/BRIEF1.LFD");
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
    explicit CurrentDirectoryGuard(const std::string& dir) : old_(fs::current_path())
    {
        EXPECT_EQ(::chdir(dir.c_str()), 0) << dir;
    }
    ~CurrentDirectoryGuard() { fs::current_path(old_); }
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

private:
    fs::path old_;
};

// Runs `body` in a child process as the user nobody (root reads every file, so permission
// failures only show without its privileges) and returns the text the body produced.
inline std::string RunAsNobody(const std::function<std::string()>& body)
{
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    int channel[2];
    if (::pipe(channel) != 0)
    {
        ADD_FAILURE() << "pipe failed";
        return std::string();
    }
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(channel[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                                 ::setresuid(uid, uid, uid) != 0))
            ::_exit(2);
        const std::string result = body();
        const bool written =
            ::write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return result;
}
} // namespace launch_test
