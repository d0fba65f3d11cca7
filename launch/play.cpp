// Play: the selected engine's checks in order, then the engine start and the launcher's end.
#include "launch/play.h"

#include "engines/engine_table.h"
#include "launch/checks.h"
#include "platform/language.h"
#include "platform/platform.h"

namespace
{
// A failed check's message in the "ERROR" box; the first failure ends the sequence.
bool Shown(const CheckResult& result)
{
    if (!result.passed)
        GetPlatform().ShowErrorBox(result.message);
    return result.passed;
}

// The box comes up while the probe's context is still current; the clean-up waits for it.
bool AudioPasses()
{
    const AudioCheck audio = CheckOpenAL();
    return Shown(audio.Result());
}

bool RunBrannoxChecks()
{
    return Shown(CheckDataFiles(ENGINE_BRANNOX)) && Shown(CheckFallVersion()) && AudioPasses();
}

bool RunCorvaneChecks()
{
    return Shown(CheckDataFiles(ENGINE_CORVANE)) && AudioPasses();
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
