// The checks every entry of a source must pass before anything is written for it: its name, a
// link's target, its kind and its sizes. Pure functions over text and numbers, so they are tested
// and fuzzed without an archive.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The caps against archive bombs (docs/design.md, "Installing game data").
struct InstallLimits
{
    std::uint64_t maxEntries = 200000;
    std::uint64_t maxFileBytes = 8ULL << 30;   // one file
    std::uint64_t maxTotalBytes = 32ULL << 30; // everything written
    std::size_t maxNameBytes = 1024;           // a whole name
    std::size_t maxPartBytes = 255;            // one part of a name
    std::size_t maxDepth = 64;                 // parts of a name
    // Bytes written may not run ahead of the source read by more than this factor, once past the
    // floor: a game's files compress a few times over, a bomb thousands of times.
    std::uint64_t maxRatio = 200;
    std::uint64_t ratioFloorBytes = 64ULL << 20;
};

enum class NameVerdict
{
    Fine,
    Empty,    // nothing left once "." parts and separators are dropped
    Absolute, // "/x", "\\x", "C:x", "//server/x"
    DotDot,   // a ".." part
    BadByte,  // a NUL or another control character
    TooLong,  // the whole name or a part over the cap
    TooDeep,  // more parts than the cap
};

// `name` as an archive gives it; '\\' counts as a separator as well as '/', since archives made on
// Windows use it and a Windows build would read it so. On Fine, `parts` holds the name's parts
// without "." or empty ones.
NameVerdict CheckEntryName(const std::string& name, const InstallLimits& limits,
                           std::vector<std::string>& parts);

// The parts joined with '/', as messages and the ledger show them.
std::string JoinParts(const std::vector<std::string>& parts);

// Whether a symbolic link at `linkParts` whose text is `target` names a place inside the
// destination. Only a relative target whose ".." parts all come first, and climb no higher than
// the destination, passes: the link's own folders are real folders (nothing is written through a
// link), so those climbs are what they read; a ".." after another part could climb out of a folder
// that is itself a link, which the system resolves elsewhere.
bool LinkTargetInside(const std::vector<std::string>& linkParts, const std::string& target);

// A name folded for the case clash test: ASCII letters lowered, other bytes kept. Two names with
// the same fold and different bytes would be one file on a case-insensitive file system, and the
// data check matches names ignoring case anyway.
std::string FoldName(const std::string& joined);

// What the reader says an entry is.
enum class EntryKind
{
    File,
    Folder,
    SymbolicLink,
    HardLink,
    Special, // a device, FIFO or socket: never made
};

// The running totals checked after every block written.
struct InstallTally
{
    std::uint64_t entries = 0;
    std::uint64_t bytesWritten = 0; // all entries
    std::uint64_t sourceBytesRead = 0;
};

enum class SizeVerdict
{
    Fine,
    TooManyEntries,
    FileTooLarge,  // over the cap for one file
    TotalTooLarge, // over the cap for everything
    RatioTooHigh,  // far more written than read: a bomb
    LongerThanDeclared,
    ShorterThanDeclared,
};

// Before an entry: the count, and the size it declares (`declared` < 0 when it declares none).
SizeVerdict CheckEntryStart(const InstallTally& tally, std::int64_t declared, const InstallLimits& limits);

// After each block: `entryBytes` written so far for the entry, against its declared size and the
// caps.
SizeVerdict CheckEntryProgress(const InstallTally& tally, std::uint64_t entryBytes, std::int64_t declared,
                               const InstallLimits& limits);

// At the end of an entry's data: an entry shorter than it declared is damaged (a truncated archive
// read on as zeros would pass a presence check).
SizeVerdict CheckEntryEnd(std::uint64_t entryBytes, std::int64_t declared);

// The mode an installed file or folder gets: the source's permission bits with the owner's read and
// write (and, for a folder, its search) always set, and nothing for group or others beyond read
// and search; set-id and sticky bits dropped. A disc's 0444/0555 would leave files the player
// cannot patch or remove.
unsigned InstalledMode(unsigned sourceMode, bool folder);

// A size as the dialog and the messages show it: "850 B", "1.4 MB", "2.1 GB" (powers of 1000).
std::string ShownSize(std::uint64_t bytes);
