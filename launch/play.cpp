// Play: the selected engine's checks in order, then the engine start and the launcher's end.
#include "launch/play.h"

#include "engines/engine_table.h"
#include "launch/checks.h"
#include "platform/language.h"
#include "platform/platform.h"

namespace
{
// Each check shows its own message; the first failure ends the sequence.
bool RunBrannoxChecks()
{
    return CheckDataFiles(ENGINE_BRANNOX) && CheckFallVersion() && CheckOpenAL();
}

bool RunCorvaneChecks()
{
    return CheckDataFiles(ENGINE_CORVANE) && CheckOpenAL();
}
} // namespace

void Play(EngineId engine)
{
    bool passed = false;
    switch (engine)
    {
    case ENGINE_BRANNOX:
        passed = RunBrannoxChecks();
        break;
    case ENGINE_CORVANE:
        passed = RunCorvaneChecks();
        break;
    default:
        return; // deliberate: Halvex and Ruskel have a Play button that starts nothing
    }
    // Only a started engine closes the launcher; otherwise the user can fix things and retry.
    if (passed && LaunchEngine(EngineRow(engine)))
        GetPlatform().ExitLauncher();
}

bool LaunchEngine(const Engine& engine)
{
    std::string reason;
    if (GetPlatform().StartEngine(engine.executable, reason))
        return true;
    GetPlatform().ShowErrorBox(FillIn(_("Could not start %s: %s"), {engine.name, reason}));
    return false;
}
