// The audio probe's calls on the player's OpenAL (OpenAL32.dll, as the engines find it: beside the
// launcher, then in the system folders and on PATH), and the switch a test uses to replace them.
#include "platform/audio_probe.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <windows.h>

namespace
{
// OpenAL32.dll is loaded when the probe first runs, at Play: Windows has none of its own, and the
// launcher must start without it. Without the library the probe finds no device and says so.
struct OpenAlLibrary
{
    decltype(&alcOpenDevice) openDevice = nullptr;
    decltype(&alcCreateContext) createContext = nullptr;
    decltype(&alcMakeContextCurrent) makeContextCurrent = nullptr;
    decltype(&alcDestroyContext) destroyContext = nullptr;
    decltype(&alcCloseDevice) closeDevice = nullptr;
    decltype(&alGetError) getError = nullptr;
    decltype(&alcGetString) getString = nullptr;
};

template <typename Function>
bool Resolve(HMODULE handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
    return function != nullptr;
}

const OpenAlLibrary& Library()
{
    static const OpenAlLibrary library = []
    {
        OpenAlLibrary l;
        const HMODULE handle = LoadLibraryA("OpenAL32.dll");
        if (handle == nullptr)
            return l;
        const bool complete = Resolve(handle, "alcOpenDevice", l.openDevice) &&
                              Resolve(handle, "alcCreateContext", l.createContext) &&
                              Resolve(handle, "alcMakeContextCurrent", l.makeContextCurrent) &&
                              Resolve(handle, "alcDestroyContext", l.destroyContext) &&
                              Resolve(handle, "alcCloseDevice", l.closeDevice) &&
                              Resolve(handle, "alGetError", l.getError) &&
                              Resolve(handle, "alcGetString", l.getString);
        return complete ? l : OpenAlLibrary{};
    }();
    return library;
}

AudioDevice OpenDevice(const char* name)
{
    const OpenAlLibrary& al = Library();
    return al.openDevice ? al.openDevice(name) : nullptr;
}

// The rest run only on a device that opened, so the library is there.
AudioContext CreateContext(AudioDevice device, const int* attrs)
{
    return Library().createContext(static_cast<ALCdevice*>(device), attrs);
}

bool MakeContextCurrent(AudioContext context)
{
    return Library().makeContextCurrent(static_cast<ALCcontext*>(context)) == ALC_TRUE;
}

void DestroyContext(AudioContext context)
{
    Library().destroyContext(static_cast<ALCcontext*>(context));
}

bool CloseDevice(AudioDevice device)
{
    return Library().closeDevice(static_cast<ALCdevice*>(device)) == ALC_TRUE;
}

int GetError()
{
    return Library().getError();
}

const char* DeviceName(AudioDevice device)
{
    return Library().getString(static_cast<ALCdevice*>(device), ALC_DEVICE_SPECIFIER);
}

const AudioApi openAl = {OpenDevice,  CreateContext, MakeContextCurrent, DestroyContext,
                         CloseDevice, GetError,      DeviceName};
const AudioApi* currentApi = &openAl;
} // namespace

const AudioApi& GetAudioApi()
{
    return *currentApi;
}
void SetAudioApiForTesting(const AudioApi* api)
{
    currentApi = api ? api : &openAl;
}
