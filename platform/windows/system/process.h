// The engine lookup behind WindowsPlatform::StartEngine, apart from the start itself, for Copy
// Launch Details and the tests. The start itself leaves the search to CreateProcess.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The file CreateProcess would start for the command line `bareName`: the launcher's folder, the
// current directory, the 32-bit and 16-bit system folders, the Windows folder, then each PATH
// entry. When nothing is found, `reason` says so.
std::optional<std::string> FindEngineExecutable(const std::string& bareName,
                                                const std::string& launcherFolder, std::string& reason);

// The same lookup, starting nothing: the file Play would start, or every place looked in.
struct EngineLookup
{
    std::optional<std::string> path;
    std::vector<std::string> placesTried;
    std::string reason;
};
EngineLookup LookUpEngine(const std::string& bareName, const std::string& launcherFolder);

// The folder of the running executable (GetModuleFileNameA), or empty.
std::string LauncherExecutableFolder();
