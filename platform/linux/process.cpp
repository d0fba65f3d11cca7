// The engine start: look the engine up beside the launcher, in the current directory, then on
// PATH, and spawn it with no arguments and no shell, in the environment the launcher started
// with; then the launcher's end.
#include "platform/process.h"

#include "platform/linux/linux_platform.h"
#include "platform/linux/search_path.h"
#include "platform/language.h"

#include <wx/app.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
enum class Candidate
{
    Missing,
    NotExecutable,
    Executable,
};

Candidate Examine(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Candidate::Missing;
    // AT_EACCESS: the effective ids decide, as they do for exec.
    return ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0 ? Candidate::Executable
                                                                      : Candidate::NotExecutable;
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    // An empty PATH entry means the current directory, as for the shell.
    if (folder.empty())
        return "./" + name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// Variables the launcher and its toolkit set for themselves after the launcher has started:
//   GDK_BACKEND          x11 for the launcher alone (x11_backend.cpp), when it was unset;
//   G_FILENAME_ENCODING  set by wxGTK to the locale's encoding when it was unset or "@locale";
//   LANGUAGE             the launcher's language, for GTK's own texts (language.cpp).
// (Found by comparing the environment at start with the one at Play.) DESKTOP_STARTUP_ID is not
// one of them: GTK takes it for the launcher's own window, whose start it then completes, and
// removes it, so that no later window claims a start that is over.
struct StartingValue
{
    const char* name;
    bool set;
    std::string value;
};

std::vector<StartingValue> CaptureStartingValues()
{
    std::vector<StartingValue> values;
    for (const char* name : {"GDK_BACKEND", "G_FILENAME_ENCODING", "LANGUAGE"})
    {
        const char* value = std::getenv(name);
        values.push_back({name, value != nullptr, value != nullptr ? value : ""});
    }
    return values;
}

// Taken while the program's statics are made, before main() and the toolkit change anything.
const std::vector<StartingValue> startingValues = CaptureStartingValues();

// The environment as it is now, with each of the variables above as it was at the start.
std::vector<std::string> EngineEnvironment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool own = false;
        for (const StartingValue& start : startingValues)
            own = own || name == start.name;
        if (!own)
            environment.push_back(variable);
    }
    for (const StartingValue& start : startingValues)
        if (start.set)
            environment.push_back(std::string(start.name) + '=' + start.value);
    return environment;
}
} // namespace

std::vector<std::string> SearchPathFolders()
{
    std::string path;
    if (const char* env = std::getenv("PATH"))
        path = env;
    else
    {
        // No PATH at all: the system's default, as execvp uses.
        const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
        if (size > 0)
        {
            std::vector<char> buffer(size);
            ::confstr(_CS_PATH, buffer.data(), buffer.size());
            path = buffer.data();
        }
    }
    std::vector<std::string> folders;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t colon = path.find(':', start);
        folders.push_back(path.substr(start, colon == std::string::npos ? colon : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return folders;
}

std::string LauncherExecutableFolder()
{
    std::vector<char> buffer(256);
    for (;;)
    {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        if (static_cast<std::size_t>(n) < buffer.size())
        {
            const std::string exe(buffer.data(), static_cast<std::size_t>(n));
            const std::size_t slash = exe.rfind('/');
            return slash == std::string::npos ? std::string() : exe.substr(0, slash == 0 ? 1 : slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

EngineLookup LookUpEngine(const std::string& bareName, const std::string& launcherFolder)
{
    std::vector<std::string> candidates;
    if (!launcherFolder.empty())
        candidates.push_back(InFolder(launcherFolder, bareName));
    candidates.push_back("./" + bareName);
    for (const std::string& folder : SearchPathFolders())
        candidates.push_back(InFolder(folder, bareName));

    EngineLookup lookup;
    bool sawNotExecutable = false;
    for (const std::string& path : candidates)
    {
        lookup.placesTried.push_back(path);
        switch (Examine(path))
        {
        case Candidate::Executable:
            lookup.path = path;
            return lookup;
        case Candidate::NotExecutable:
            sawNotExecutable = true;
            break;
        case Candidate::Missing:
            break;
        }
    }
    lookup.reason = sawNotExecutable
                        ? std::string(std::strerror(EACCES))
                        : Utf8(Translate("not found in the launcher folder, the current directory or PATH"));
    return lookup;
}

bool LinuxPlatform::FindEngine(const std::string& bareName, std::string& found, std::string& reason)
{
    const std::optional<std::string> path =
        FindEngineExecutable(bareName, LauncherExecutableFolder(), reason);
    if (path)
        found = *path;
    return path.has_value();
}

bool LinuxPlatform::StartEngine(const std::string& bareName, const std::string& found, std::string& reason)
{

    // The engine gets the launcher's directory and the environment it started with, but none of
    // its open files and none of the signal dispositions or mask the toolkit may have set.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The name is the whole command line: one argument, never a shell.
    std::vector<char> name(bareName.begin(), bareName.end());
    name.push_back('\0');
    char* argv[] = {name.data(), nullptr};
    std::vector<std::string> environment = EngineEnvironment();
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, found.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
    {
        reason = std::strerror(error);
        return false;
    }
    // Not waited for: the launcher ends right after a start and the engine is reparented.
    return true;
}

void LinuxPlatform::ExitLauncher()
{
    wxExit();
}
