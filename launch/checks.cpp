// The installation checks: game files under the stored data paths, Fall.exe's version marker and
// the audio device.
#include "launch/checks.h"

#include "platform/audio_probe.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/platform.h"
#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

#include <cstddef>
#include <string>

namespace
{
bool Fail(const std::string& text)
{
    GetPlatform().ShowErrorBox(text);
    return false;
}

// The message names the path as built from the stored data path, whatever case the file has on disk.
bool CheckGameFile(const std::string& dataPath, const std::string& relativeName, const std::string& fileName,
                   const std::string& shownPath)
{
    if (FindGameFile(dataPath, relativeName))
        return true;
    return Fail(FillIn(_("Cannot find the file: %s at the path specified [%s]"), {fileName, shownPath}));
}
} // namespace

bool CheckDataFiles(EngineId engine)
{
    const std::string dataPath =
        engine == ENGINE_BRANNOX ? FieldText(brannoxSettings.dataPath) : FieldText(corvaneSettings.dataPath);
    for (const std::string& name : RequiredDataFiles(engine))
    {
        const std::size_t slash = name.rfind('/');
        const std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
        if (!CheckGameFile(dataPath, name, fileName, JoinPath(dataPath, name)))
            return false;
    }
    return true;
}

bool CheckBrannoxFile(const std::string& fileName)
{
    const std::string dataPath = FieldText(brannoxSettings.dataPath);
    return CheckGameFile(dataPath, fileName, fileName, JoinPath(dataPath, fileName));
}

bool CheckCorvaneFile(const std::string& fileName)
{
    const std::string dataPath = FieldText(corvaneSettings.dataPath);
    return CheckGameFile(dataPath, fileName, fileName, JoinPath(dataPath, fileName));
}

bool CheckCorvaneBriefing()
{
    const std::string dataPath = FieldText(corvaneSettings.dataPath);
    return CheckGameFile(dataPath, "LFD/BRIEF1.LFD", "BRIEF1.LFD",
                         JoinPath(JoinPath(dataPath, "LFD"), "BRIEF1.LFD"));
}

bool CheckFallVersion()
{
    const std::string dataPath = FieldText(brannoxSettings.dataPath);
    const FallVersion state = FallVersionState(dataPath);
    if (state == FallVersion::Missing)
        return Fail(FillIn(_("Cannot find Fall.exe at [%s]"), {FallExeShownPath(dataPath)}));
    if (state == FallVersion::Correct)
        return true;
    // Deliberate: "modifed" is the launcher's own text, typo and all (docs/design.md).
    return Fail(
        // TRANSLATORS: "modifed" is misspelt in the English text only.
        Utf8(_("Either this version of Daggerfall is not the correct version (213) or Fall.exe has been "
               "modifed. "
               "Brannox cannot run unless Daggerfall is patched to the latest version - 213.")));
}

bool CheckOpenAL()
{
    const AudioApi& al = GetAudioApi();
    // Deliberate: the device the engines ask for first. OpenAL Soft offers no device of that name;
    // its default device stands in.
    AudioDevice device = al.openDevice("Generic Software");
    if (device == nullptr)
        device = al.openDevice(nullptr);
    if (device == nullptr)
        return Fail(Utf8(_("Failed to create an OpenAL device. Please update your OpenAL drivers.")));

    // Made current before it is tested: a null context leaves none current.
    const AudioContext context = al.createContext(device, nullptr);
    al.makeContextCurrent(context);
    if (context == nullptr)
    {
        al.closeDevice(device);
        return Fail(Utf8(_("Failed to create an OpenAL context. Please update your OpenAL drivers.")));
    }

    // The box comes up while the context is still current; the clean-up waits for it.
    const int error = al.getError();
    if (error != 0) // deliberate: "occured" is the launcher's own text (docs/design.md)
        // TRANSLATORS: "occured" is misspelt in the English text only; %s is OpenAL's error number.
        GetPlatform().ShowErrorBox(
            FillIn(_("An error occured setting up OpenAL: %s. Please update your OpenAL drivers."),
                   {std::to_string(error)}));
    al.makeContextCurrent(nullptr);
    al.destroyContext(context);
    al.closeDevice(device);
    return error == 0;
}

AudioDeviceQuery QueryAudioDevice()
{
    AudioDeviceQuery query;
    const AudioApi& al = GetAudioApi();
    AudioDevice device = al.openDevice("Generic Software");
    if (device == nullptr)
        device = al.openDevice(nullptr);
    if (device == nullptr)
    {
        query.reason = "no OpenAL device opens (OpenAL Soft missing or no output)";
        return query;
    }
    const char* name = al.deviceName ? al.deviceName(device) : nullptr;
    query.deviceName = name ? name : "(unnamed)";
    const AudioContext context = al.createContext(device, nullptr);
    al.makeContextCurrent(context);
    if (context == nullptr)
    {
        al.closeDevice(device);
        query.reason = "device \"" + query.deviceName + "\" opens but refuses a context";
        return query;
    }
    const int error = al.getError();
    al.makeContextCurrent(nullptr);
    al.destroyContext(context);
    al.closeDevice(device);
    if (error != 0)
    {
        query.reason = "OpenAL error " + std::to_string(error) + " on device \"" + query.deviceName + "\"";
        return query;
    }
    query.opens = true;
    return query;
}
