// "plug-mm.dll": the mixer's output plug-in for the system's wave-out device. It opens
// one device at a time; a thread of its own fills each buffer through the mixer's
// callback and queues the buffers on the device in a fixed round.

#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "audio/plug_api.h"
#include "audio/plug_mm/format_order.h"

namespace tarblaze {
namespace {

constexpr int32_t mostBuffers = 16;

// A device that stops taking data can hold a write, a reset or a close for good. Each
// such call at the stop and the close gets this long; then the device, its buffers and
// this library are left as they are to the end of the process.
constexpr DWORD deviceCallMs = 1000;

struct WaveOut {
    HWAVEOUT device = nullptr;
    HANDLE bufferDone = nullptr;  // auto-reset; the device sets it as each buffer ends
    HANDLE feeder = nullptr;
    std::atomic<bool> stopping{false};
    std::atomic<bool> mixing{false};  // the feeder is in the mixer's callback
    bool abandoned = false;           // a device call never came back
    PlugMixCallback mix = nullptr;
    int32_t framesPerBuffer = 0;
    void* memory = nullptr;  // all buffers in one block
    WAVEHDR headers[mostBuffers] = {};
    int32_t buffers = 0;  // prepared headers
    const char* lastError = "";
};

WaveOut output;

bool refuse(const char* reason) {
    output.lastError = reason;
    return false;
}

bool tryOpen(UINT device, const WaveFormat& format) {
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = static_cast<WORD>(format.channels);
    wave.nSamplesPerSec = static_cast<DWORD>(format.rate);
    wave.wBitsPerSample = static_cast<WORD>(format.bits);
    wave.nBlockAlign = static_cast<WORD>(format.channels * ((format.bits + 7) / 8));
    wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
    if (waveOutOpen(&output.device, device, &wave, reinterpret_cast<DWORD_PTR>(output.bufferDone),
                    0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        output.device = nullptr;
        return false;
    }
    return true;
}

bool openDevice(int32_t device, WaveFormat& format) {
    const UINT devices = waveOutGetNumDevs();
    if (devices == 0) {
        return refuse("no wave-out device");
    }
    const std::optional<WaveFormat> opened = openFirstFormat(device, devices, format, tryOpen);
    if (!opened) {
        return refuse("no wave-out format opens");
    }
    format = *opened;
    return true;
}

// False once stopping: from then on the mixer is never called again. The stop sets its
// flag before it reads ours, and the feeder sets ours before it reads the stop's, so one
// of them always sees the other.
bool queue(WAVEHDR& header) {
    output.mixing = true;
    if (output.stopping) {
        output.mixing = false;
        return false;
    }
    output.mix(header.lpData, output.framesPerBuffer);
    output.mixing = false;
    waveOutWrite(output.device, &header, sizeof header);
    return true;
}

// The device sets the flag from a thread of its own.
bool isDone(const WAVEHDR& header) {
    return (static_cast<const volatile DWORD&>(header.dwFlags) & WHDR_DONE) != 0;
}

DWORD WINAPI feedDevice(void*) {
    for (int32_t i = 0; i < output.buffers; ++i) {
        if (!queue(output.headers[i])) {
            return 0;
        }
    }
    // Buffers come back in the order they were queued, so one index follows the round.
    int32_t next = 0;
    while (!output.stopping) {
        WaitForSingleObject(output.bufferDone, INFINITE);
        while (isDone(output.headers[next])) {
            if (!queue(output.headers[next])) {
                return 0;
            }
            next = (next + 1) % output.buffers;
        }
    }
    return 0;
}

// Runs the work on a thread of its own and waits for it at most deviceCallMs. Once a
// call has not come back, the work it left undone is never done by anyone else, and
// this library stays loaded for the code that thread is in.
bool finishedInTime(LPTHREAD_START_ROUTINE work) {
    if (output.abandoned) {
        return false;
    }
    HANDLE worker = CreateThread(nullptr, 0, work, nullptr, 0, nullptr);
    if (worker == nullptr) {
        work(nullptr);
        return true;
    }
    const bool finished = WaitForSingleObject(worker, deviceCallMs) == WAIT_OBJECT_0;
    CloseHandle(worker);
    if (!finished) {
        output.abandoned = true;
        HMODULE self = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(&finishedInTime), &self);
    }
    return finished;
}

DWORD WINAPI endFeeder(void*) {
    WaitForSingleObject(output.feeder, INFINITE);
    CloseHandle(output.feeder);
    output.feeder = nullptr;
    waveOutReset(output.device);  // every queued buffer comes back marked done
    return 0;
}

void stopFeeding() {
    if (output.abandoned || output.feeder == nullptr) {
        return;
    }
    output.stopping = true;
    SetEvent(output.bufferDone);
    if (!finishedInTime(endFeeder)) {
        // The feeder may still be in the device's write, but never again in the mixer.
        while (output.mixing) {
            Sleep(1);
        }
    }
}

DWORD WINAPI releaseDevice(void*) {
    if (output.device != nullptr) {
        for (int32_t i = 0; i < output.buffers; ++i) {
            waveOutUnprepareHeader(output.device, &output.headers[i], sizeof(WAVEHDR));
        }
        waveOutClose(output.device);
        output.device = nullptr;
    }
    output.buffers = 0;
    if (output.memory != nullptr) {
        HeapFree(GetProcessHeap(), 0, output.memory);
        output.memory = nullptr;
    }
    if (output.bufferDone != nullptr) {
        CloseHandle(output.bufferDone);
        output.bufferDone = nullptr;
    }
    return 0;
}

void closeDevice() {
    finishedInTime(releaseDevice);
}

// Buffers of the opened format, prepared for the device.
bool prepareBuffers(int32_t buffers, int32_t frames, const WaveFormat& format) {
    size_t bytes = static_cast<size_t>(frames) * format.channels * ((format.bits + 7) / 8);
    output.memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes * buffers);
    if (output.memory == nullptr) {
        return refuse("no memory for the buffers");
    }
    for (int32_t i = 0; i < buffers; ++i) {
        WAVEHDR& header = output.headers[i];
        header = WAVEHDR{};
        header.lpData = static_cast<char*>(output.memory) + bytes * i;
        header.dwBufferLength = static_cast<DWORD>(bytes);
        if (waveOutPrepareHeader(output.device, &header, sizeof header) != MMSYSERR_NOERROR) {
            return refuse("the device refused a buffer");
        }
        output.buffers = i + 1;
    }
    return true;
}

bool init(PlugFormat* request) {
    if (request == nullptr || request->mix == nullptr) {
        return refuse("no format or no mixing callback");
    }
    if (output.abandoned) {
        return refuse("the device stopped taking data");
    }
    if (output.device != nullptr) {
        return refuse("already open");
    }
    WaveFormat format{std::clamp(request->rate, 6000, 96000), std::clamp(request->bits, 8, 16),
                      std::clamp(request->channels, 1, 2)};
    int32_t buffers = std::clamp(request->buffers, 2, mostBuffers);
    int32_t frames = std::clamp(request->framesPerBuffer, 64, 16384);
    output.bufferDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (output.bufferDone == nullptr || !openDevice(request->device, format) ||
        !prepareBuffers(buffers, frames, format)) {
        closeDevice();
        return false;
    }
    output.mix = request->mix;
    output.framesPerBuffer = frames;
    request->rate = format.rate;
    request->bits = format.bits;
    request->channels = format.channels;
    request->buffers = buffers;
    request->framesPerBuffer = frames;
    return true;
}

bool start() {
    if (output.abandoned) {
        return refuse("the device stopped taking data");
    }
    if (output.device == nullptr) {
        return refuse("not open");
    }
    if (output.feeder != nullptr) {
        return refuse("already running");
    }
    output.stopping = false;
    output.feeder = CreateThread(nullptr, 0, feedDevice, nullptr, 0, nullptr);
    if (output.feeder == nullptr) {
        return refuse("no thread for the output");
    }
    SetThreadPriority(output.feeder, THREAD_PRIORITY_HIGHEST);
    return true;
}

}  // namespace
}  // namespace tarblaze

#define PLUG_EXPORT extern "C" __declspec(dllexport)

PLUG_EXPORT int32_t PLUG_CALL PLUG_ISANY(int32_t apiVersion) {
    return apiVersion == tarblaze::plugApiVersion;
}

PLUG_EXPORT int32_t PLUG_CALL PLUG_INIT(tarblaze::PlugFormat* format) {
    return tarblaze::init(format);
}

PLUG_EXPORT int32_t PLUG_CALL PLUG_START() {
    return tarblaze::start();
}

PLUG_EXPORT void PLUG_CALL PLUG_STOP() {
    tarblaze::stopFeeding();
}

PLUG_EXPORT void PLUG_CALL PLUG_EXIT() {
    tarblaze::stopFeeding();
    tarblaze::closeDevice();
}

PLUG_EXPORT const char* PLUG_CALL PLUG_ERROR() {
    return tarblaze::output.lastError;
}
