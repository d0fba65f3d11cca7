// The installation checks run before an engine starts. Each shows its one failure in an
// "ERROR" box and returns false.
#pragma once

#include "launch/data_files.h"

#include <string>

// Every file of RequiredDataFiles(engine) in order, under that engine's stored data path; stops at the
// first one missing.
[[nodiscard]] bool CheckDataFiles(EngineId engine);
[[nodiscard]] bool CheckBrannoxFile(const std::string& fileName);
[[nodiscard]] bool CheckCorvaneFile(const std::string& fileName);
[[nodiscard]] bool CheckCorvaneBriefing();
[[nodiscard]] bool CheckFallVersion();
[[nodiscard]] bool CheckOpenAL();

// The device CheckOpenAL would open, opened and closed the same way but with no box: its name
// (ALC_DEVICE_SPECIFIER), or in `reason` why none opens.
struct AudioDeviceQuery
{
    bool opens = false;
    std::string deviceName;
    std::string reason;
};
AudioDeviceQuery QueryAudioDevice();
