// The engine lookup behind LinuxPlatform::StartEngine, apart from the start itself so the order
// can be tested.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The first regular file with execute permission named `bareName` in `launcherFolder`, then in
// the current directory, then in each PATH entry. Folders and files without execute
// permission are no candidates. When nothing is found, `reason` says why ("Permission denied"
// when only non-executable files of that name were seen, as exec would say).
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

// The folder of the running executable, or empty when /proc does not tell.
std::string LauncherExecutableFolder();
