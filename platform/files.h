// Files as the launcher reads them: joining, case-insensitive game-file lookup, reads that never block.
// Implemented once, by platform/files.cpp, over POSIX names (platform/windows/posix_names.h maps them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Plain join with the system's separator (system/paths.h), which also replaces each '/' in `name`:
// an empty folder gives "/name", a trailing separator a doubled one.
std::string JoinPath(const std::string& folder, const std::string& name);

// A path (or any name the system gives) as one line of UTF-8 text for a report or a status: valid
// UTF-8 is kept, each other byte is written "\xe9", and control characters are escaped ("\n", "\t",
// "\x7f", "\u0085", and the Unicode line and paragraph separators), so a name can neither garble
// the text around it nor forge a line.
std::string PathForText(const std::string& bytes);

// Finds `relativeName` ('/'-separated, e.g. "LFD/BRIEF1.LFD") below `folder`: each part is
// tried exactly first, then matched ignoring ASCII case (the first match in byte order).
// Returns the path of a regular file that opens for reading, or nothing. Never blocks on
// FIFOs or devices.
std::optional<std::string> FindGameFile(const std::string& folder, const std::string& relativeName);

// Reads up to `count` bytes at `offset` of a regular file found as above; false when the file
// does not open. `bytes` gets what could be read (fewer when the file ends first).
[[nodiscard]] bool ReadFileBytesAt(const std::string& path, std::uint64_t offset, std::size_t count,
                                   std::vector<std::uint8_t>& bytes);

// Reads at most `maxSize` bytes from the start of a regular file. False when the path is not a
// regular file that opens for reading (missing, a folder, a FIFO, no permission).
[[nodiscard]] bool ReadFileStart(const std::string& path, std::size_t maxSize,
                                 std::vector<std::uint8_t>& bytes);

// What ReadRegularFile found at a path.
enum class FileRead
{
    Read,    // `bytes` holds the file's first bytes
    Missing, // nothing there, or a link that leads nowhere
    Failed,  // something is there that could not be read; `reason` says why
};

// Reads at most `maxSize` bytes from the start of `path` without ever blocking: only a regular file
// is read; a FIFO, device or folder is Failed. A read error part-way is Failed too, never a short
// file.
[[nodiscard]] FileRead ReadRegularFile(const std::string& path, std::size_t maxSize,
                                       std::vector<std::uint8_t>& bytes, std::string& reason);

// What a data folder path is, before looking inside it.
enum class FolderState
{
    Readable,   // a folder that can be listed
    Empty,      // no path at all
    Missing,    // nothing of that name
    NotAFolder, // a file (or FIFO, device...) of that name
    Unreadable, // a folder that cannot be listed; `reason` says why
};
FolderState InspectFolder(const std::string& path, std::string& reason);

// Size and modification time of a file, for reports; `reason` says why there is none.
struct FileFacts
{
    bool exists = false;
    std::uint64_t size = 0;
    std::string modified; // local time, "YYYY-MM-DD HH:MM:SS +ZZZZ"
    std::string reason;
};
FileFacts StatFile(const std::string& path);
