// The installation checks: game files under the stored data paths, Fall.exe's version marker and
// the audio device.
#include "launch/checks.h"

#include "platform/audio_probe.h"
#include "platform/files.h"
#include "platform/language.h"
#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include <optional>
#include <string>

namespace
{
// The message names the path as built from the stored data path, whatever case the file has on disk.
CheckResult MissingFile(const std::string& fileName, const std::string& shownPath)
{
    return {false, FillIn(_("Cannot find the file: %s at the path specified [%s]"), {fileName, shownPath})};
}

CheckResult CheckGameFile(const std::string& dataPath, const std::string& relativeName,
                          const std::string& fileName, const std::string& shownPath)
{
    if (FindGameFile(dataPath, relativeName))
        return {};
    return MissingFile(fileName, shownPath);
}
} // namespace

CheckResult CheckDataFiles(EngineId engine)
{
    return CheckDataFiles(engine, engine == ENGINE_BRANNOX ? FieldText(brannoxSettings.dataPath)
                                                           : FieldText(corvaneSettings.dataPath));
}

CheckResult CheckDataFiles(EngineId engine, const std::string& dataPath)
{
    if (const std::optional<MissingDataFile> missing = FirstMissingDataFile(engine, dataPath))
        return MissingFile(missing->fileName, missing->shownPath);
    return {};
}

CheckResult CheckBrannoxFile(const std::string& fileName)
{
    const std::string dataPath = FieldText(brannoxSettings.dataPath);
    return CheckGameFile(dataPath, fileName, fileName, JoinPath(dataPath, fileName));
}

CheckResult CheckCorvaneFile(const std::string& fileName)
{
    const std::string dataPath = FieldText(corvaneSettings.dataPath);
    return CheckGameFile(dataPath, fileName, fileName, JoinPath(dataPath, fileName));
}

CheckResult CheckCorvaneBriefing()
{
    const std::string dataPath = FieldText(corvaneSettings.dataPath);
    return CheckGameFile(dataPath, "LFD/BRIEF1.LFD", "BRIEF1.LFD",
                         JoinPath(JoinPath(dataPath, "LFD"), "BRIEF1.LFD"));
}

CheckResult CheckFallVersion()
{
    return CheckFallVersion(FieldText(brannoxSettings.dataPath));
}

CheckResult CheckFallVersion(const std::string& dataPath)
{
    const FallVersion state = FallVersionState(dataPath);
    if (state == FallVersion::Missing)
        return {false, FillIn(_("Cannot find Fall.exe at [%s]"), {FallExeShownPath(dataPath)})};
    if (state == FallVersion::Correct)
        return {};
    // Deliberate: "modifed" is the launcher's own text, typo and all (docs/design.md).
    return {false,
            // TRANSLATORS: "modifed" is misspelt in the English text only.
            Utf8(_("Either this version of Daggerfall is not the correct version (213) or Fall.exe has been "
                   "modifed. "
                   "Brannox cannot run unless Daggerfall is patched to the latest version - 213."))};
}

AudioCheck::AudioCheck()
{
    const AudioApi& al = GetAudioApi();
    // Deliberate: the device the engines ask for first. OpenAL Soft offers no device of that name;
    // its default device stands in.
    device = al.openDevice("Generic Software");
    if (device == nullptr)
        device = al.openDevice(nullptr);
    if (device == nullptr)
    {
        step = Step::NoDevice;
        return;
    }
    const char* name = al.deviceName ? al.deviceName(device) : nullptr;
    deviceName = name ? name : "(unnamed)";

    // Made current before it is tested: a null context leaves none current.
    context = al.createContext(device, nullptr);
    al.makeContextCurrent(context);
    if (context == nullptr)
    {
        // The device goes before its failure is shown.
        al.closeDevice(device);
        device = nullptr;
        step = Step::NoContext;
        return;
    }
    error = al.getError();
    if (error != 0)
        step = Step::PendingError;
}

AudioCheck::~AudioCheck()
{
    if (context == nullptr)
        return;
    const AudioApi& al = GetAudioApi();
    al.makeContextCurrent(nullptr);
    al.destroyContext(context);
    al.closeDevice(device);
}

CheckResult AudioCheck::Result() const
{
    switch (step)
    {
    case Step::Passed:
        break;
    case Step::NoDevice:
        return {false, Utf8(_("Failed to create an OpenAL device. Please update your OpenAL drivers."))};
    case Step::NoContext:
        return {false, Utf8(_("Failed to create an OpenAL context. Please update your OpenAL drivers."))};
    case Step::PendingError:
        // Deliberate: "occured" is the launcher's own text (docs/design.md).
        // TRANSLATORS: "occured" is misspelt in the English text only; %s is OpenAL's error number.
        return {false, FillIn(_("An error occured setting up OpenAL: %s. Please update your OpenAL drivers."),
                              {std::to_string(error)})};
    }
    return {};
}

AudioDeviceQuery AudioCheck::Query() const
{
    // The report's own words, for a bug report rather than the player.
    AudioDeviceQuery query;
    query.deviceName = deviceName;
    switch (step)
    {
    case Step::Passed:
        query.opens = true;
        break;
    case Step::NoDevice:
        query.reason = "no OpenAL device opens (OpenAL Soft missing or no output)";
        break;
    case Step::NoContext:
        query.reason = "device \"" + deviceName + "\" opens but refuses a context";
        break;
    case Step::PendingError:
        query.reason = "OpenAL error " + std::to_string(error) + " on device \"" + deviceName + "\"";
        break;
    }
    return query;
}

AudioCheck CheckOpenAL()
{
    return AudioCheck();
}

AudioDeviceQuery QueryAudioDevice()
{
    return CheckOpenAL().Query();
}
