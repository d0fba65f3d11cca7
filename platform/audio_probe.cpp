// The audio probe's calls on OpenAL Soft, and the switch a test uses to replace them.
#include "platform/audio_probe.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace
{
AudioDevice OpenDevice(const char* name)
{
    return alcOpenDevice(name);
}

AudioContext CreateContext(AudioDevice device, const int* attrs)
{
    return alcCreateContext(static_cast<ALCdevice*>(device), attrs);
}

bool MakeContextCurrent(AudioContext context)
{
    return alcMakeContextCurrent(static_cast<ALCcontext*>(context)) == ALC_TRUE;
}

void DestroyContext(AudioContext context)
{
    alcDestroyContext(static_cast<ALCcontext*>(context));
}

bool CloseDevice(AudioDevice device)
{
    return alcCloseDevice(static_cast<ALCdevice*>(device)) == ALC_TRUE;
}

int GetError()
{
    return alGetError();
}

const AudioApi openAlSoft = {OpenDevice,     CreateContext, MakeContextCurrent,
                             DestroyContext, CloseDevice,   GetError};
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
