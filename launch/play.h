// Play: the selected engine's checks in order, then the engine start and the launcher's end.
#pragma once

#include "engines/ids.h"
#include "launch/checks.h"

#include <string>

struct Engine;

// What Play learns off the UI thread, where a slow or hung folder can only hold up a checking
// thread: the file checks' first failure, else where the engine would be started from.
struct PlayPreparation
{
    bool startsEngine = false; // false for the engines whose Play starts nothing
    CheckResult files;         // the first data-file or Fall.exe failure
    bool found = false;        // the engine lookup's answer, when the file checks passed
    std::string engineFile;
    std::string lookupReason;
};

// The data paths Play checks, read from the records on the UI thread before the checks run.
struct PlayRequest
{
    EngineId engine = ENGINE_BRANNOX;
    std::string dataPath;
};
[[nodiscard]] PlayRequest MakePlayRequest(EngineId engine);

// The part of Play that may block: the data files, Fall.exe's version, then the engine lookup,
// each only when the one before passed. Any thread; touches no window and no record.
[[nodiscard]] PlayPreparation PreparePlay(const PlayRequest& request);

// The UI thread's part, in the same order as ever: the first file failure in the "ERROR" box, else
// the audio probe (its box shown while its context is current), else the lookup's failure, else
// the start, which ends the launcher.
void FinishPlay(EngineId engine, const PlayPreparation& preparation);

// Both parts on the calling thread.
void Play(EngineId engine);

// Starts the engine's executable found by the lookup; on failure shows an "ERROR" box naming it
// and returns false.
[[nodiscard]] bool LaunchEngine(const Engine& engine, const PlayPreparation& preparation);
