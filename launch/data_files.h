// What a data folder must hold for each engine, and Fall.exe's version: the one list and the one
// marker test that Play's checks, the data-folder status and the data search all use.
#pragma once

#include "engines/ids.h"

#include <optional>
#include <string>
#include <vector>

// The engine row's data files (kEngines), '/'-separated, in the order Play checks them.
std::vector<std::string> RequiredDataFiles(EngineId engine);

// A required file that is not there as a regular file that opens (names matched ignoring case).
struct MissingDataFile
{
    std::string name;      // as the engine row gives it ("LFD/BRIEF1.LFD")
    std::string fileName;  // the last part of the name, as the messages show it ("BRIEF1.LFD")
    std::string shownPath; // built from the data path as given, whatever case is on disk
};

// Every required file missing under `dataPath`, in the order Play checks them; empty when all are there.
std::vector<MissingDataFile> MissingDataFiles(EngineId engine, const std::string& dataPath);
// The first of them, looking no further: Play stops at it.
std::optional<MissingDataFile> FirstMissingDataFile(EngineId engine, const std::string& dataPath);

enum class FallVersion
{
    Correct, // Fall.exe beside the data folder carries the marker of version 213
    Missing, // no Fall.exe there that opens
    Wrong,   // another version, or a modified file
};

// The state of Fall.exe in the data folder's parent (GameFolderOf), for the engines whose row has
// checksFallVersion.
FallVersion FallVersionState(const std::string& dataPath);

// The path Fall.exe is named by in messages: the game folder followed by "Fall.exe".
std::string FallExeShownPath(const std::string& dataPath);

// The folder holding Fall.exe: the data path's parent, with its trailing separator.
std::string GameFolderOf(const std::string& dataPath);
