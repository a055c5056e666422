#pragma once
// The mixer's output plug-in interface: six standard-call entry points that a plug-in
// library exports under decorated names. The mixer hands over the format it wants and
// its mixing callback; the plug-in opens a device, writes back the format it opened
// and calls the callback for every buffer on threads of its own.

#include <cstdint>

#if defined(_WIN32)
#define PLUG_CALL __stdcall
#else
#define PLUG_CALL
#endif

namespace tarblaze {

// The interface version PLUG_ISANY is asked about.
inline constexpr int32_t plugApiVersion = 1;

extern "C" {

// Fills one buffer of `frames` frames, interleaved, in the opened format.
typedef void(PLUG_CALL* PlugMixCallback)(void* buffer, int32_t frames);

struct PlugFormat {
    int32_t rate;             // frames per second
    int32_t bits;             // per sample
    int32_t channels;         // interleaved
    int32_t buffers;          // queued on the device at once
    int32_t framesPerBuffer;  // what each callback fills
    PlugMixCallback mix;
    int32_t device;  // -1: the first device that accepts the format
};

// PLUG_ISANY@4: true when the plug-in speaks this interface version.
typedef int32_t(PLUG_CALL* PlugIsAny)(int32_t apiVersion);
// PLUG_INIT@4: opens a device; the format that opened is written back. True on success.
typedef int32_t(PLUG_CALL* PlugInit)(PlugFormat* format);
// PLUG_START@0: starts calling back and playing; false when already running.
typedef int32_t(PLUG_CALL* PlugStart)();
// PLUG_STOP@0: stops the callbacks and the device; the buffers queued are dropped.
typedef void(PLUG_CALL* PlugStop)();
// PLUG_EXIT@0: stops if needed and closes the device.
typedef void(PLUG_CALL* PlugExit)();
// PLUG_ERROR@0: what the last call that failed ran into ("" when none did).
typedef const char*(PLUG_CALL* PlugError)();

}  // extern "C"

}  // namespace tarblaze
