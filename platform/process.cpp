// The engine lookup's one answer, as StartEngine wants it (platform/process.h).
#include "platform/process.h"

std::optional<std::string> FindEngineExecutable(const std::string& bareName,
                                                const std::string& launcherFolder, std::string& reason)
{
    EngineLookup lookup = LookUpEngine(bareName, launcherFolder);
    if (!lookup.path)
        reason = lookup.reason;
    return lookup.path;
}
