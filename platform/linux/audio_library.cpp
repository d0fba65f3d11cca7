// OpenAL Soft, as the engines find it on Linux.
#include "platform/audio_library.h"

#include <dlfcn.h>

void* LoadAudioLibrary()
{
    return ::dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
}

void* AudioLibraryFunction(void* library, const char* name)
{
    return ::dlsym(library, name);
}
