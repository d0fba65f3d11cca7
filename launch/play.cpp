// Play: the selected engine's checks in order, then the engine start and the launcher's end.
#include "launch/play.h"

#include "app/ids.h"
#include "launch/checks.h"
#include "platform/platform.h"

#include <wx/app.h>
#include <wx/event.h>

#include <cctype>

std::int32_t selectedEngine = 0;

namespace
{
void (*launcherExit)() = wxExit;

// Each check shows its own message; the first failure ends the sequence.
bool RunBrannoxChecks()
{
    return CheckDataFiles(GameData::Brannox) && CheckFallVersion() && CheckOpenAL();
}

bool RunCorvaneChecks()
{
    return CheckDataFiles(GameData::Corvane) && CheckOpenAL();
}

// The engine files are lower case on Linux; the message names the engine as the pages do.
std::string EngineDisplayName(const std::string& bareName)
{
    std::string name = bareName;
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
} // namespace

void OnPlay(wxCommandEvent&)
{
    bool passed = false;
    std::string engine;
    switch (selectedEngine)
    {
    case ENGINE_BRANNOX:
        passed = RunBrannoxChecks();
        engine = "brannox";
        break;
    case ENGINE_CORVANE:
        passed = RunCorvaneChecks();
        engine = "corvane";
        break;
    default:
        return; // Halvex and Ruskel cannot be started from here
    }
    // Only a started engine closes the launcher; otherwise the user can fix things and retry.
    if (passed && LaunchEngine(engine))
        launcherExit();
}

bool LaunchEngine(const std::string& bareName)
{
    std::string reason;
    if (GetPlatform().StartEngine(bareName, reason))
        return true;
    GetPlatform().ShowErrorBox("Could not start " + EngineDisplayName(bareName) + ": " + reason);
    return false;
}

void SetLauncherExitForTesting(void (*exitFunction)())
{
    launcherExit = exitFunction ? exitFunction : wxExit;
}
