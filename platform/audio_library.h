#pragma once
// The OpenAL library the audio probe loads at its first run, each system's own (libopenal.so.1 on
// Linux, the player's OpenAL32.dll on Windows): its handle, or null when it cannot be loaded, and
// a function of it by name, or null.
// Implemented by platform/linux/audio_library.cpp and platform/windows/audio_library.cpp.
void* LoadAudioLibrary();
void* AudioLibraryFunction(void* library, const char* name);
