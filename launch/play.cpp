// Play: the selected engine's checks in order, then the engine start and the launcher's end.
#include "launch/play.h"

#include "engines/engine_table.h"
#include "launch/checks.h"
#include "platform/language.h"
#include "platform/platform.h"
#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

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
} // namespace

PlayRequest MakePlayRequest(EngineId engine)
{
    PlayRequest request;
    request.engine = engine;
    if (engine == ENGINE_BRANNOX)
        request.dataPath = FieldText(brannoxSettings.dataPath);
    else if (engine == ENGINE_CORVANE)
        request.dataPath = FieldText(corvaneSettings.dataPath);
    return request;
}

PlayPreparation PreparePlay(const PlayRequest& request)
{
    PlayPreparation preparation;
    switch (request.engine)
    {
    case ENGINE_BRANNOX:
        preparation.files = CheckDataFiles(ENGINE_BRANNOX, request.dataPath);
        if (preparation.files.passed)
            preparation.files = CheckFallVersion(request.dataPath);
        break;
    case ENGINE_CORVANE:
        preparation.files = CheckDataFiles(ENGINE_CORVANE, request.dataPath);
        break;
    default:
        return preparation; // deliberate: Halvex and Ruskel have a Play button that starts nothing
    }
    preparation.startsEngine = true;
    // Looked up ahead of the audio probe, which must stay on the UI thread; a failed probe makes
    // the answer unused.
    if (preparation.files.passed)
        preparation.found = GetPlatform().FindEngine(EngineRow(request.engine).executable,
                                                     preparation.engineFile, preparation.lookupReason);
    return preparation;
}

void FinishPlay(EngineId engine, const PlayPreparation& preparation)
{
    if (!preparation.startsEngine || !Shown(preparation.files) || !AudioPasses())
        return;
    // Only a started engine closes the launcher; otherwise the user can fix things and retry.
    if (LaunchEngine(EngineRow(engine), preparation))
        GetPlatform().ExitLauncher();
}

void Play(EngineId engine)
{
    FinishPlay(engine, PreparePlay(MakePlayRequest(engine)));
}

bool LaunchEngine(const Engine& engine, const PlayPreparation& preparation)
{
    std::string reason = preparation.lookupReason;
    if (preparation.found && GetPlatform().StartEngine(engine.executable, preparation.engineFile, reason))
        return true;
    GetPlatform().ShowErrorBox(FillIn(_("Could not start %s: %s"), {engine.name, reason}));
    return false;
}
