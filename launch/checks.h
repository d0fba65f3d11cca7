// The installation checks run before an engine starts. Each shows its one failure in an
// "ERROR" box and returns false.
#pragma once

#include <string>

[[nodiscard]] bool CheckBrannoxFile(const std::string& fileName);
[[nodiscard]] bool CheckCorvaneFile(const std::string& fileName);
[[nodiscard]] bool CheckCorvaneBriefing();
[[nodiscard]] bool CheckFallVersion();
[[nodiscard]] bool CheckOpenAL();

// The folder holding Fall.exe: the data path's parent, with its trailing separator.
std::string GameFolderOf(const std::string& dataPath);
