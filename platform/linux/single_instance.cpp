// One launcher per launcher folder: an flock on a file named after the folder's real path, in a
// folder only this user can write, and an abstract Unix socket through which a later start asks the
// running launcher to raise its window. The socket's name is random, chosen by the launcher that
// holds the lock and written into the lock file, so no other user can bind it first; the peer is
// checked on both sides all the same. The kernel drops the lock and the socket of a launcher that
// ends in any way, so neither is ever stale; a launcher that holds the lock but does not answer
// (stopped, hung) costs a later start a bounded wait.
#include "platform/linux/linux_platform.h"

#include <glib-unix.h>

#include <cerrno>
#include <cstddef>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace
{
// How long a later start waits for the running launcher to answer before it starts anyway.
constexpr std::chrono::milliseconds kAnswerTimeout{3000};
constexpr char kRaised = 'R';

int lockFd = -1; // held for the launcher's life; closed by the kernel at its end
std::function<void()> raiseWindow;

// The random part of the socket's name, written at the start of the lock file.
constexpr std::size_t kNameLength = 16;

// 64-bit FNV-1a: a short, fixed-length file name for any folder path.
std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A folder of this user's alone, made 0700 where it is missing: `folder` when it is a real folder
// (no link) owned by this user and closed to others; otherwise false, and it is not used.
bool OwnFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The folder for the locks: $XDG_RUNTIME_DIR/ostrel-launcher, or, when XDG_RUNTIME_DIR is unset or
// relative, /tmp/ostrel-launcher-<uid>. Another user may have made that one first: then a folder
// in the home ($XDG_CACHE_HOME or ~/.cache) serves, which no other user can take. Empty when none
// is this user's alone (then every launcher runs on its own).
std::string PrivateFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
    {
        const std::string folder = std::string(runtime) + "/ostrel-launcher";
        return OwnFolder(folder) ? folder : std::string();
    }
    const std::string shared = "/tmp/ostrel-launcher-" + std::to_string(::geteuid());
    if (OwnFolder(shared))
        return shared;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    if (cache != nullptr && cache[0] == '/')
        base = cache;
    else if (home != nullptr && home[0] == '/')
        base = std::string(home) + "/.cache";
    else
        return std::string();
    struct stat st;
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    if (::stat(base.c_str(), &st) != 0 || st.st_uid != ::geteuid())
        return std::string();
    const std::string folder = base + "/ostrel-launcher";
    return OwnFolder(folder) ? folder : std::string();
}

std::string SocketName(const std::string& random)
{
    return "ostrel-launcher/" + std::to_string(::geteuid()) + '/' + random;
}

// An abstract socket: its name is never a file, so it fits whatever XDG_RUNTIME_DIR's length, and
// it goes with the last descriptor on it, however the launcher ends. Any local user may reach an
// abstract name, so each side checks that the other is this user (SameUser).
socklen_t AbstractAddress(const std::string& name, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays 0; the name follows it, without a terminator.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

bool SameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// Asks the launcher that holds the lock to raise its window. True when it said it did; false when
// nobody listens yet (`listening` false) or the answer did not come before `deadline`.
bool AskToRaise(std::chrono::steady_clock::time_point deadline, bool& listening)
{
    listening = false;
    // The name the running launcher wrote; none yet while it is still starting.
    char random[kNameLength];
    if (::pread(lockFd, random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        return false;
    sockaddr_un address;
    const socklen_t size = AbstractAddress(SocketName(std::string(random, sizeof random)), address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Another user's socket of this name answers for no launcher of ours.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || !SameUser(fd))
    {
        ::close(fd);
        return false;
    }
    listening = true;
    char answer = 0;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 1 && ::read(fd, &answer, 1) != 1)
            answer = 0;
        break;
    }
    ::close(fd);
    return answer == kRaised;
}

// Each connection is one request to raise the window; answered once the window has been asked.
gboolean OnRaiseRequest(gint listener, GIOCondition, gpointer)
{
    for (;;)
    {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            break;
        if (!SameUser(fd))
        {
            ::close(fd);
            continue;
        }
        if (raiseWindow)
            raiseWindow();
        const ssize_t sent = ::send(fd, &kRaised, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        static_cast<void>(sent);
        ::close(fd);
    }
    return G_SOURCE_CONTINUE;
}
} // namespace

LauncherClaim LinuxPlatform::ClaimLauncherFolder(const std::string& folder)
{
    char* real = ::realpath(folder.c_str(), nullptr);
    if (real == nullptr)
        return LauncherClaim::Alone;
    const std::string realFolder = real;
    std::free(real);
    const std::string privateFolder = PrivateFolder();
    if (privateFolder.empty())
        return LauncherClaim::Alone;
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Fnv1a(realFolder)));
    // Deliberate: the lock file stays after the launcher ends (docs/design.md).
    lockFd = ::open((privateFolder + '/' + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                    0600);
    if (lockFd < 0)
        return LauncherClaim::Alone;

    // The first launcher may still be starting and not yet listen; it is asked again until the
    // deadline. A launcher that has ended has dropped the lock, and this one takes it.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    for (;;)
    {
        if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0)
            return LauncherClaim::First;
        bool listening = false;
        if (AskToRaise(deadline, listening))
            return LauncherClaim::RaisedOther;
        if (listening || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Held by a launcher that does not answer: this one runs, on its own.
    ::close(lockFd);
    lockFd = -1;
    return LauncherClaim::Alone;
}

void LinuxPlatform::AnswerLaterStarts(std::function<void()> raise)
{
    if (lockFd < 0)
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // A fresh random name: one another user took meanwhile is passed over for another.
    static const char kHex[] = "0123456789abcdef";
    std::string random;
    bool bound = false;
    for (int attempt = 0; attempt < 8 && !bound; ++attempt)
    {
        unsigned char bits[kNameLength / 2];
        if (::getrandom(bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits))
            break;
        random.clear();
        for (const unsigned char b : bits)
        {
            random += kHex[b >> 4];
            random += kHex[b & 15];
        }
        sockaddr_un address;
        const socklen_t size = AbstractAddress(SocketName(random), address);
        bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0;
    }
    // Told to later starts only once it listens.
    if (!bound || ::listen(fd, 8) != 0 ||
        ::pwrite(lockFd, random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
    {
        ::close(fd);
        return;
    }
    raiseWindow = std::move(raise);
    g_unix_fd_add(fd, G_IO_IN, OnRaiseRequest, nullptr);
}
