// The audio probe's calls on OpenAL, and the switch a test uses to replace them.
#include "platform/audio_probe.h"

#include "platform/audio_library.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace
{
// OpenAL is loaded when the probe first runs, at Play, not at start-up: linking it costs every
// start of the launcher, most starts never press Play, and on Windows the player may have none.
// Without the library the probe finds no device and says so.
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
bool Resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(AudioLibraryFunction(handle, name));
    return function != nullptr;
}

const OpenAlLibrary& Library()
{
    static const OpenAlLibrary library = []
    {
        OpenAlLibrary l;
        void* handle = LoadAudioLibrary();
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

const AudioApi openAlSoft = {OpenDevice,  CreateContext, MakeContextCurrent, DestroyContext,
                             CloseDevice, GetError,      DeviceName};
const AudioApi* currentApi = &openAlSoft;
} // namespace

const AudioApi& GetAudioApi()
{
    return *currentApi;
}
void SetAudioApiForTesting(const AudioApi* api)
{
    currentApi = api ? api : &openAlSoft;
}
