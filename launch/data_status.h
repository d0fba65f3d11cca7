// Every problem of an engine's data folder at once, from the same file lists and version test as
// Play, without message boxes; and the plain words the Game tabs show for it.
#pragma once

#include "launch/data_files.h"
#include "platform/files.h"

#include <optional>
#include <string>
#include <vector>

struct DataStatus
{
    FolderState folder = FolderState::Empty;
    std::string folderReason;               // the system's words when the folder cannot be read
    std::vector<std::string> missingFiles;  // below the folder, as the engine row names them
    std::optional<FallVersion> fallVersion; // Brannox only
};

// May block on a slow or hung mount: call it off the UI thread. `engine` is an EngineId; engines
// whose data the launcher does not check get an empty status.
DataStatus InspectDataFolder(int engine, const std::string& dataPath);

// One line when all is well, else a line per problem.
std::string DescribeDataStatus(int engine, const std::string& dataPath, const DataStatus& status);
