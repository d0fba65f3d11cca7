// The engine lookup behind the platform's StartEngine, apart from the start itself, so that Copy
// Launch Details can show it and the tests can check the order. Implemented by
// platform/linux/process.cpp and platform/windows/process.cpp; FindEngineExecutable, the same on
// both, by platform/process.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The lookup, starting nothing: the file Play would start, or every place looked in and why
// nothing was found.
//
// Linux: the first regular file with execute permission named `bareName` in `launcherFolder`, then
// in the current directory, then in each PATH entry. Folders and files without execute permission
// are no candidates; `reason` is "Permission denied" when only non-executable files of that name
// were seen, as exec would say.
//
// Windows: the file CreateProcess would start for the command line `bareName`: the launcher's
// folder, the current directory, the 32-bit and 16-bit system folders, the Windows folder, then
// each PATH entry. (The start itself leaves the search to CreateProcess.)
struct EngineLookup
{
    std::optional<std::string> path;
    std::vector<std::string> placesTried;
    std::string reason; // translated, UTF-8
};
EngineLookup LookUpEngine(const std::string& bareName, const std::string& launcherFolder);

// The file LookUpEngine finds; when it finds none, `reason` says why.
std::optional<std::string> FindEngineExecutable(const std::string& bareName,
                                                const std::string& launcherFolder, std::string& reason);

// The folder of the running executable (/proc/self/exe, GetModuleFileNameA), or empty when the
// system does not tell.
std::string LauncherExecutableFolder();
