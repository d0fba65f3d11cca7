// The required game files and Fall.exe's version marker, looked up as the checks look them up.
#include "launch/data_files.h"

#include "engines/engine_table.h"
#include "platform/files.h"
#include "system/paths.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace
{
// Daggerfall 213 carries "Ruby" at this offset of its Fall.exe; earlier versions do not.
constexpr std::uint64_t kMarkerOffset = 1796138;
// Four bytes are read at kMarkerOffset, since sizeof kMarker is also the count asked for.
constexpr std::uint8_t kMarker[4] = {'R', 'u', 'b', 'y'};

// "LFD/BRIEF1.LFD" gives "BRIEF1.LFD"; a name with no slash comes back whole.
std::string LastPart(const std::string& relativeName)
{
    const std::size_t slash = relativeName.rfind('/');
    return slash == std::string::npos ? relativeName : relativeName.substr(slash + 1);
}

// An empty result means the file was found; shownPath joins the data path as given, not the case
// found on disk.
std::optional<MissingDataFile> LookUp(const std::string& dataPath, const std::string& name)
{
    if (FindGameFile(dataPath, name))
        return std::nullopt;
    return MissingDataFile{name, LastPart(name), JoinPath(dataPath, name)};
}
} // namespace

std::vector<std::string> RequiredDataFiles(EngineId engine)
{
    const Engine& row = EngineRow(engine);
    // The row's names are copied in their stored order, which both lists below keep.
    return std::vector<std::string>(row.dataFiles, row.dataFiles + row.dataFileCount);
}

std::vector<MissingDataFile> MissingDataFiles(EngineId engine, const std::string& dataPath)
{
    std::vector<MissingDataFile> missing;
    // Unlike FirstMissingDataFile, this keeps going after a miss and collects every one.
    for (const std::string& name : RequiredDataFiles(engine))
        if (std::optional<MissingDataFile> file = LookUp(dataPath, name))
            missing.push_back(std::move(*file));
    return missing;
}

std::optional<MissingDataFile> FirstMissingDataFile(EngineId engine, const std::string& dataPath)
{
    for (const std::string& name : RequiredDataFiles(engine))
        if (std::optional<MissingDataFile> file = LookUp(dataPath, name))
            return file;
    return std::nullopt;
}

std::string GameFolderOf(const std::string& dataPath)
{
    // Trailing separators are skipped first, so "/games/df/arena2/" and "/games/df/arena2" both
    // give "/games/df/".
    const std::size_t lastKept = dataPath.find_last_not_of(kPathSeparators);
    // A path of separators only, such as "///", gives the root as one separator; an empty path
    // gives an empty folder.
    if (lastKept == std::string::npos)
        return dataPath.empty() ? std::string() : std::string(1, kPathSeparator);
    const std::size_t slash = dataPath.find_last_of(kPathSeparators, lastKept);
    // A bare name like "arena2" has no parent, so the folder is empty: Fall.exe is then shown as
    // plain "Fall.exe".
    if (slash == std::string::npos)
        return std::string();
    return dataPath.substr(0, slash + 1);
}

std::string FallExeShownPath(const std::string& dataPath)
{
    return GameFolderOf(dataPath) + "Fall.exe";
}

FallVersion FallVersionState(const std::string& dataPath)
{
    const std::string gameFolder = GameFolderOf(dataPath);
    // The game folder ends in its separator ("/" for the root); without one, Fall.exe is
    // looked for in the current directory.
    const std::string searchFolder = gameFolder.empty() ? "." : gameFolder.substr(0, gameFolder.size() - 1);
    const std::optional<std::string> path = FindGameFile(searchFolder, "Fall.exe");
    std::vector<std::uint8_t> marker;
    // A Fall.exe that is found but cannot be read at the offset counts as missing too.
    if (!path || !ReadFileBytesAt(*path, kMarkerOffset, sizeof kMarker, marker))
        return FallVersion::Missing;
    // The size test turns away a read that brought back fewer than four bytes.
    if (marker.size() == sizeof kMarker && std::equal(marker.begin(), marker.end(), kMarker))
        return FallVersion::Correct;
    return FallVersion::Wrong;
}
