// The player's OpenAL32.dll, as the engines find it: beside the launcher, then in the system
// folders and on PATH. Windows has none of its own, and the launcher must start without it.
#include "platform/audio_library.h"

#include <windows.h>

void* LoadAudioLibrary()
{
    return reinterpret_cast<void*>(LoadLibraryA("OpenAL32.dll"));
}

void* AudioLibraryFunction(void* library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
