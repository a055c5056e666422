#pragma once
// The audio mixer's entry points, exported by the executable. The game calls only
// these five. Booleans travel as 32-bit 0 or 1; paths are UTF-8.

#include <cstdint>

#if defined(_WIN32)
#define FBS_CALL __stdcall
#define FBS_EXPORT __declspec(dllexport)
#else
#define FBS_CALL
#define FBS_EXPORT
#endif

extern "C" {
// Folder in which FBS_INIT looks for its output plug-in (with trailing separator).
FBS_EXPORT void FBS_CALL FBS_SET_PLUGPATH(const char* folder);
// Opens and starts an output; 1 when one was opened.
FBS_EXPORT int32_t FBS_CALL FBS_INIT(int32_t rate, int32_t channels, int32_t buffers,
                                     int32_t framesPerBuffer, int32_t device);
// Loads and converts a PCM wave; *handle is its slot, or -1 on failure.
FBS_EXPORT int32_t FBS_CALL FBS_LOAD_WAVFILE(const char* path, int32_t* handle);
// Starts a new sound of a loaded wave; loops below 1 are endless. soundHandle may be null.
FBS_EXPORT int32_t FBS_CALL FBS_PLAY_WAVE(int32_t wave, int32_t loops, float speed, float volume,
                                          float pan, int32_t* soundHandle);
// Starts the output; 1 when this call started it.
FBS_EXPORT int32_t FBS_CALL FBS_START();
}
