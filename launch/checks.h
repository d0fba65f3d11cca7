// The installation checks run before an engine starts. Each decides and returns its outcome with
// the message for its failure; the caller shows it (Play in an "ERROR" box) or reports it.
#pragma once

#include "launch/data_files.h"
#include "platform/audio_probe.h"

#include <string>

struct CheckResult
{
    bool passed = true;
    std::string message; // the failure's one message; empty when passed
};

// Every file of RequiredDataFiles(engine) in order, under that engine's stored data path; stops at the
// first one missing.
[[nodiscard]] CheckResult CheckDataFiles(EngineId engine);
// The same for a data path given, read from the record beforehand: for a check run off the UI thread.
[[nodiscard]] CheckResult CheckDataFiles(EngineId engine, const std::string& dataPath);
[[nodiscard]] CheckResult CheckBrannoxFile(const std::string& fileName);
[[nodiscard]] CheckResult CheckCorvaneFile(const std::string& fileName);
[[nodiscard]] CheckResult CheckCorvaneBriefing();
[[nodiscard]] CheckResult CheckFallVersion();
[[nodiscard]] CheckResult CheckFallVersion(const std::string& dataPath);

// What Copy Launch Details says of the audio device: its name (ALC_DEVICE_SPECIFIER), or in `reason`
// why none opens.
struct AudioDeviceQuery
{
    bool opens = false;
    std::string deviceName;
    std::string reason;
};

// The audio probe. It keeps the device and context it obtained, the context current, until it is
// destroyed: a failure must be shown before they are released.
class AudioCheck
{
public:
    AudioCheck();
    ~AudioCheck();
    AudioCheck(const AudioCheck&) = delete;
    AudioCheck& operator=(const AudioCheck&) = delete;

    [[nodiscard]] CheckResult Result() const;
    [[nodiscard]] AudioDeviceQuery Query() const;

private:
    enum class Step
    {
        Passed,
        NoDevice,
        NoContext,
        PendingError,
    };
    Step step = Step::Passed;
    AudioDevice device = nullptr;
    AudioContext context = nullptr;
    std::string deviceName;
    int error = 0;
};

[[nodiscard]] AudioCheck CheckOpenAL();

// CheckOpenAL run to its end, for the report.
AudioDeviceQuery QueryAudioDevice();
