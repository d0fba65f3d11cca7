// The OpenAL calls of the audio probe, behind a table a test can replace.
// Implemented once, by platform/audio_probe.cpp, for both systems.
#pragma once

// Opaque stand-ins for ALCdevice* and ALCcontext*, so callers need no OpenAL header.
using AudioDevice = void*;
using AudioContext = void*;

struct AudioApi
{
    AudioDevice (*openDevice)(const char* name);                         // alcOpenDevice
    AudioContext (*createContext)(AudioDevice device, const int* attrs); // alcCreateContext
    bool (*makeContextCurrent)(AudioContext context);                    // alcMakeContextCurrent
    void (*destroyContext)(AudioContext context);                        // alcDestroyContext
    bool (*closeDevice)(AudioDevice device);                             // alcCloseDevice
    int (*getError)();                                                   // alGetError
    // alcGetString(device, ALC_DEVICE_SPECIFIER); may be null in a test's table.
    const char* (*deviceName)(AudioDevice device);
};

const AudioApi& GetAudioApi();                   // OpenAL Soft unless a test swapped it
void SetAudioApiForTesting(const AudioApi* api); // nullptr restores OpenAL Soft
