// A helper program through posix_spawn in its own process group, read through a pipe with poll so
// that Cancel is seen while it is silent; the group is killed so its own children go too.
#include "platform/helper_program.h"

#include "platform/linux/search_path.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Returns the full path of the first regular, executable file called name in the search-path
// folders, or an empty string when none matches; an empty name, or one containing a slash, is
// refused before any folder is tried.
std::string FindHelperOnPath(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    for (const std::string& folder : SearchPathFolders())
    {
        // An empty entry (the current folder) is skipped on purpose: a helper is never taken from
        // wherever the launcher happens to run.
        if (folder.empty())
            continue;
        // Joins without doubling the slash: both "/usr/bin/" and "/usr/bin" give "/usr/bin/tool".
        const std::string candidate = folder.back() == '/' ? folder + name : folder + '/' + name;
        struct stat st;
        // stat follows links, so a link to an executable regular file counts; AT_EACCESS lets the
        // effective ids decide, as they do for exec.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::faccessat(AT_FDCWD, candidate.c_str(), X_OK, AT_EACCESS) == 0)
            return candidate;
    }
    return {};
}

// started becomes true only once posix_spawn succeeds, reason holds the strerror text of the first
// failure, and onLine is called on this thread for each non-empty line.
HelperRun RunHelper(const std::vector<std::string>& args, const std::atomic<bool>& cancel,
                    const std::function<void(const std::string&)>& onLine)
{
    HelperRun run;
    if (args.empty())
    {
        run.reason = std::strerror(EINVAL);
        return run;
    }
    int fds[2];
    // O_CLOEXEC keeps both ends out of other programs; the dup2 actions below give the helper its
    // own copies, which do not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0)
    {
        run.reason = std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper reads from /dev/null, so it never waits for input, and its stdout and stderr
    // share the one pipe.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 makes the child the leader of a new group whose id is its pid, so kill(-pid) reaches
    // it and everything it starts.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    // Whatever the launcher did with these signals, the helper gets their default actions and an
    // empty mask.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does no PATH search, so args[0] is used as the path exactly as given.
    const int spawned = ::posix_spawn(&pid, args[0].c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (spawned != 0)
    {
        ::close(fds[0]);
        run.reason = std::strerror(spawned);
        return run;
    }
    run.started = true;
    std::string pending;
    char buffer[4096];
    for (;;)
    {
        // poll times out every 100 ms, so Cancel is seen within about that time even while the
        // helper prints nothing.
        if (cancel.load())
        {
            ::kill(-pid, SIGKILL);
            run.cancelled = true;
            break;
        }
        pollfd poller{fds[0], POLLIN, 0};
        const int ready = ::poll(&poller, 1, 100);
        if (ready < 0 && errno != EINTR)
            break;
        // A timeout or an interrupted poll loops back to check Cancel again.
        if (ready <= 0)
            continue;
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means every writer has closed the pipe, which happens when the helper and any
        // children holding it have ended.
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i)
        {
            // Both \n and \r end a line, and empty pieces are dropped, so "\r\n" gives one line
            // and output redrawn with \r gives one line per redraw.
            if (buffer[i] == '\n' || buffer[i] == '\r')
            {
                if (!pending.empty())
                    onLine(pending);
                pending.clear();
            }
            else
                pending += buffer[i];
        }
    }
    ::close(fds[0]);
    // A last line without a line end is still delivered, but not after a cancel.
    if (!run.cancelled && !pending.empty())
        onLine(pending);
    int status = 0;
    // The leader is reaped even after a cancel, so no zombie is left; an interrupted wait is
    // retried.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (run.cancelled)
        ::kill(-pid, SIGKILL); // anything of the group still there after its leader went
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

namespace
{
// Callback for nftw; a nonzero return stops the walk and becomes nftw's result, so the errno of
// the first failed removal is passed back.
int RemoveOne(const char* path, const struct stat*, int type, FTW* where)
{
    if (where->level == 0)
        return 0; // the folder itself stays
    // FTW_DP is a folder whose contents were already visited; every other entry, links included,
    // is unlinked.
    const int result = type == FTW_DP ? ::rmdir(path) : ::unlink(path);
    return result == 0 ? 0 : errno;
}
} // namespace

bool RemoveEverythingBelow(const std::string& folder, std::string& reason)
{
    // FTW_DEPTH visits contents before their folder so rmdir finds it empty, FTW_PHYS removes
    // links instead of following them, FTW_MOUNT stays on the folder's file system, and 16 caps
    // the descriptors nftw keeps open.
    const int result = ::nftw(folder.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    if (result == 0)
        return true;
    // A positive result is the errno from RemoveOne; -1 means nftw itself failed and set errno.
    reason = std::strerror(result > 0 ? result : errno);
    return false;
}
