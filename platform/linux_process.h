// The engine lookup behind LinuxPlatform::StartEngine, apart from the start itself so the order
// can be tested.
#pragma once

#include <optional>
#include <string>

// The first regular file with execute permission named `bareName` in `launcherFolder`, then in
// the current directory, then in each PATH entry. Folders and files without execute
// permission are no candidates. When nothing is found, `reason` says why ("Permission denied"
// when only non-executable files of that name were seen, as exec would say).
std::optional<std::string> FindEngineExecutable(const std::string& bareName,
                                                const std::string& launcherFolder, std::string& reason);

// The folder of the running executable, or empty when /proc does not tell.
std::string LauncherExecutableFolder();
