// Starts a program and reports when its first top-level window is mapped, and its peak memory.
//
//   map_watch [--settle MS] [--memory-at MS] [--timeout S] [--output FILE] -- program [args...]
//
// Prints one line: map_ms=<start to MapNotify> cpu_map_ms=<CPU time of the window's process by
// then> hwm_map_kb=<its VmHWM at the map> hwm_at_kb=<its VmHWM --memory-at ms after the start
// (default 1000); the process is kept that long at least> maxrss_kb=<ru_maxrss of the started
// process, ended --settle ms after the map>
// window=<id> geometry=<WxH+X+Y>. The window may come from a descendant (a wrapper such as strace). Exit
// status 0 when the window was seen, 1 otherwise.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A window can vanish between its MapNotify and our property read; that is no reason to stop.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

bool ReadCardinal(Display* display, Window window, Atom property, Atom type, unsigned long& value)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &actualFormat, &count,
                           &after, &data) != Success)
        return false;
    const bool ok = data != nullptr && actualType == type && actualFormat == 32 && count == 1;
    if (ok)
        value = *reinterpret_cast<unsigned long*>(data); // Xlib hands 32-bit items back as longs
    if (data != nullptr)
        XFree(data);
    return ok;
}

// True when process `pid` is `ancestor` or one of its descendants, so that a program started
// through a wrapper (strace, a start script that forks) is still recognised.
bool DescendsFrom(pid_t pid, pid_t ancestor)
{
    for (int depth = 0; depth < 64 && pid > 1; ++depth)
    {
        if (pid == ancestor)
            return true;
        const std::string path = "/proc/" + std::to_string(pid) + "/stat";
        FILE* file = std::fopen(path.c_str(), "r");
        if (file == nullptr)
            return false;
        char line[1024];
        const bool read = std::fgets(line, sizeof line, file) != nullptr;
        std::fclose(file);
        // The command name may hold spaces and parentheses: the parent id follows the last ')'.
        const char* close = read ? std::strrchr(line, ')') : nullptr;
        int parent = 0;
        if (close == nullptr || std::sscanf(close + 1, " %*c %d", &parent) != 1)
            return false;
        pid = parent;
    }
    return false;
}

// GDK puts _NET_WM_PID on every top-level window it makes; WM_CLIENT_LEADER is a fallback for
// toolkits that put it on their leader window only.
// On a match `owner` is the process that made the window.
bool WindowBelongsTo(Display* display, Window window, pid_t pid, Atom netWmPid, Atom clientLeader,
                     pid_t& owner)
{
    unsigned long value = 0;
    unsigned long leader = 0;
    if (!ReadCardinal(display, window, netWmPid, XA_CARDINAL, value) &&
        !(ReadCardinal(display, window, clientLeader, XA_WINDOW, leader) && leader != window &&
          ReadCardinal(display, leader, netWmPid, XA_CARDINAL, value)))
        return false;
    owner = static_cast<pid_t>(value);
    return DescendsFrom(owner, pid);
}

// The high-water mark so far, from the kernel's own accounting of the running process.
long ReadHighWaterKb(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, file) != nullptr)
    {
        if (std::strncmp(line, "VmHWM:", 6) == 0)
        {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return kb;
}

// CPU time of all the process's threads so far, in ms: less disturbed than wall time when other
// work shares the machine.
double ReadCpuMs(pid_t pid)
{
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(taskDir.c_str());
    if (dir == nullptr)
        return -1;
    double ns = 0;
    while (const dirent* entry = readdir(dir))
    {
        if (entry->d_name[0] == '.')
            continue;
        FILE* file = std::fopen((taskDir + "/" + entry->d_name + "/schedstat").c_str(), "r");
        if (file == nullptr)
            continue;
        unsigned long long runNs = 0;
        if (std::fscanf(file, "%llu", &runNs) == 1)
            ns += static_cast<double>(runNs);
        std::fclose(file);
    }
    closedir(dir);
    return ns / 1e6;
}

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
                 "usage: map_watch [--settle MS] [--memory-at MS] [--timeout S] [--output FILE] -- program "
                 "[args...]\n");
    std::exit(2);
}

// Ends the child and collects its resource usage; it gets TERM first, KILL if it lingers.
bool Reap(pid_t pid, rusage& usage, int& status)
{
    kill(pid, SIGTERM);
    const double deadline = Now() + 3000;
    while (true)
    {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            return true;
        if (done < 0 && errno != EINTR)
            return false;
        if (Now() > deadline)
        {
            kill(pid, SIGKILL);
            return wait4(pid, &status, 0, &usage) == pid;
        }
        usleep(2000);
    }
}
} // namespace

int main(int argc, char** argv)
{
    long settleMs = 500;
    long memoryAtMs = 1000;
    long timeoutS = 30;
    const char* output = "/dev/null";
    int first = 1;
    for (; first < argc; ++first)
    {
        const std::string arg = argv[first];
        if (arg == "--")
        {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            Usage();
        if (arg == "--settle")
            settleMs = std::strtol(argv[++first], nullptr, 10);
        else if (arg == "--memory-at")
            memoryAtMs = std::strtol(argv[++first], nullptr, 10);
        else if (arg == "--timeout")
            timeoutS = std::strtol(argv[++first], nullptr, 10);
        else if (arg == "--output")
            output = argv[++first];
        else
            Usage();
    }
    if (first >= argc)
        Usage();

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "map_watch: cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    const Window root = DefaultRootWindow(display);
    // Selected and acknowledged by the server before the child exists, so no map can slip past.
    XSelectInput(display, root, SubstructureNotifyMask);
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    const Atom clientLeader = XInternAtom(display, "WM_CLIENT_LEADER", False);
    XSync(display, False);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int execPipe[2];
    if (pipe2(execPipe, O_CLOEXEC) != 0)
        return 1;

    // The start is also handed to the child, so that an instrumented build can print its own
    // timestamps on the same clock from the same origin.
    timespec startTs{};
    clock_gettime(CLOCK_MONOTONIC, &startTs);
    const double start =
        static_cast<double>(startTs.tv_sec) * 1e3 + static_cast<double>(startTs.tv_nsec) / 1e6;
    setenv("MAP_WATCH_START_NS",
           std::to_string(static_cast<long long>(startTs.tv_sec) * 1000000000LL + startTs.tv_nsec).c_str(),
           1);
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0)
    {
        const int fd = open(output, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0)
        {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
        execvp(argv[first], argv + first);
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(execPipe[1], &error, sizeof error);
        _exit(127);
    }
    close(execPipe[1]);
    int execError = 0;
    if (read(execPipe[0], &execError, sizeof execError) == static_cast<ssize_t>(sizeof execError))
    {
        std::fprintf(stderr, "map_watch: cannot start %s: %s\n", argv[first], std::strerror(execError));
        waitpid(pid, nullptr, 0);
        return 1;
    }
    close(execPipe[0]);

    double mapped = -1;
    long highWaterAtMap = -1;
    double cpuAtMap = -1;
    long highWaterAt = -1;
    pid_t windowOwner = 0;
    Window window = None;
    const double deadline = start + static_cast<double>(timeoutS) * 1e3;
    bool childGone = false;
    while (mapped < 0 && !childGone && Now() < deadline)
    {
        while (mapped < 0 && XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect)
                continue;
            const double at = Now();
            pid_t owner = 0;
            if (WindowBelongsTo(display, event.xmap.window, pid, netWmPid, clientLeader, owner))
            {
                mapped = at;
                highWaterAtMap = ReadHighWaterKb(owner);
                cpuAtMap = ReadCpuMs(owner);
                windowOwner = owner;
                window = event.xmap.window;
            }
        }
        if (mapped >= 0)
            break;
        // Left unreaped (WNOWAIT) so that Reap still gets its resource usage.
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid)
        {
            childGone = true;
            break;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 20);
    }

    if (mapped >= 0)
    {
        // Memory is taken after the first frames are drawn, not at the bare map: at a fixed time
        // from the start (what the first second holds), and as the peak when the process ends.
        const double memoryAt = start + static_cast<double>(memoryAtMs);
        if (mapped >= memoryAt)
            highWaterAt = highWaterAtMap;
        const double until = std::max(mapped + static_cast<double>(settleMs), memoryAt);
        while (Now() < until)
        {
            if (highWaterAt < 0 && Now() >= memoryAt)
                highWaterAt = ReadHighWaterKb(windowOwner);
            while (XPending(display) > 0)
            {
                XEvent event;
                XNextEvent(display, &event);
            }
            usleep(1000);
        }
        if (highWaterAt < 0)
            highWaterAt = ReadHighWaterKb(windowOwner);
    }

    XWindowAttributes attributes{};
    const bool haveGeometry = window != None && XGetWindowAttributes(display, window, &attributes) != 0;

    rusage usage{};
    int status = 0;
    if (!Reap(pid, usage, status))
    {
        std::fprintf(stderr, "map_watch: lost the child\n");
        return 1;
    }
    if (mapped < 0)
    {
        std::fprintf(stderr, "map_watch: no window of %s was mapped (%s)\n", argv[first],
                     childGone ? "it ended" : "timed out");
        return 1;
    }
    std::printf("map_ms=%.3f cpu_map_ms=%.3f hwm_map_kb=%ld hwm_at_kb=%ld maxrss_kb=%ld window=0x%lx "
                "geometry=%dx%d+%d+%d\n",
                mapped - start, cpuAtMap, highWaterAtMap, highWaterAt, usage.ru_maxrss, window,
                haveGeometry ? attributes.width : 0, haveGeometry ? attributes.height : 0,
                haveGeometry ? attributes.x : 0, haveGeometry ? attributes.y : 0);
    XCloseDisplay(display);
    return 0;
}
