// The mixer's five entry points, exported by the executable: the portable mixer behind
// them, and the output plug-ins that FBS_INIT looks for in the plug-in folder. After a
// failed FBS_INIT every later call fails quietly.

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/win32_wide_path.h"
#include "audio/fbs.h"
#include "audio/mixer.h"
#include "audio/plug_api.h"
#include "audio/wave_file.h"

namespace tarblaze {
namespace {

// The output plug-ins, tried in this order.
constexpr const char* pluginNames[] = {"plug-mm.dll"};

struct Plugin {
    HMODULE library;
    PlugInit init;
    PlugStart start;
    PlugStop stop;
    PlugExit exit;
};

struct SoundSystem {
    std::string pluginFolder;
    bool pluginsLoaded = false;
    std::vector<Plugin> plugins;
    const Plugin* output = nullptr;  // the plug-in that opened; the mixer is initialised
    OutputFormat format{};
    std::unique_ptr<Mixer> mixer;
};

// Never destroyed: its own exit handling below may have to leave it as it is.
SoundSystem& sound = *new SoundSystem;

// The entry points are called by one thread at a time, but the exit handlers can run on
// another while a call is still under way (an output whose device has not answered
// yet). Each call holds the mixer busy, and a busy mixer is left to the end of the
// process; once closed, every call fails.
enum class MixerUse { idle, busy, closed };
std::atomic<MixerUse> mixerUse{MixerUse::idle};

class MixerCall {
  public:
    MixerCall() {
        MixerUse idle = MixerUse::idle;
        held_ = mixerUse.compare_exchange_strong(idle, MixerUse::busy);
    }
    ~MixerCall() {
        if (held_) {
            mixerUse.store(MixerUse::idle);
        }
    }
    MixerCall(const MixerCall&) = delete;
    MixerCall& operator=(const MixerCall&) = delete;

    explicit operator bool() const { return held_; }

  private:
    bool held_ = false;
};

// At process end: output stopped, sounds and waves released, plug-in closed and
// unloaded, in that order.
struct ExitHandling {
    ~ExitHandling() {
        MixerUse idle = MixerUse::idle;
        if (!mixerUse.compare_exchange_strong(idle, MixerUse::closed)) {
            return;
        }
        if (sound.output != nullptr) {
            sound.output->stop();
        }
        sound.mixer.reset();
        if (sound.output != nullptr) {
            sound.output->exit();
        }
        for (const Plugin& plugin : sound.plugins) {
            FreeLibrary(plugin.library);
        }
    }
} exitHandling;

void PLUG_CALL mixInto(void* buffer, int32_t frames) {
    if (frames > 0) {
        sound.mixer->mix(static_cast<int16_t*>(buffer), static_cast<size_t>(frames));
    }
}

template <typename Entry>
Entry entryPoint(HMODULE library, const char* decoratedName) {
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library, decoratedName)));
}

// A plug-in is accepted when it loads, has all six entry points and speaks our version.
// Only a regular file is loaded: never one that a link leads to.
void loadPlugin(const std::string& path) {
    if (!isOwnFile(path)) {
        return;
    }
    // A damaged library must not stop the game with a system error box.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HMODULE library = LoadLibraryW(widePath(path).c_str());
    SetThreadErrorMode(oldMode, nullptr);
    if (library == nullptr) {
        return;
    }
    auto isAny = entryPoint<PlugIsAny>(library, "PLUG_ISANY@4");
    Plugin plugin{library, entryPoint<PlugInit>(library, "PLUG_INIT@4"),
                  entryPoint<PlugStart>(library, "PLUG_START@0"),
                  entryPoint<PlugStop>(library, "PLUG_STOP@0"),
                  entryPoint<PlugExit>(library, "PLUG_EXIT@0")};
    bool complete = isAny != nullptr && plugin.init != nullptr && plugin.start != nullptr &&
                    plugin.stop != nullptr && plugin.exit != nullptr &&
                    GetProcAddress(library, "PLUG_ERROR@0") != nullptr;
    if (!complete || !isAny(plugApiVersion)) {
        FreeLibrary(library);
        return;
    }
    sound.plugins.push_back(plugin);
}

// What the mixer can feed: 16-bit mono or stereo at a rate a plug-in may open.
bool usable(const PlugFormat& opened) {
    return opened.bits == 16 && (opened.channels == 1 || opened.channels == 2) &&
           opened.rate >= 6000 && opened.rate <= 96000;
}

bool startOutput() {
    return sound.output != nullptr && sound.output->start();
}

}  // namespace
}  // namespace tarblaze

using tarblaze::sound;

extern "C" {

void FBS_CALL FBS_SET_PLUGPATH(const char* folder) {
    const tarblaze::MixerCall call;
    if (!call) {
        return;
    }
    sound.pluginFolder = folder != nullptr ? folder : "";
}

int32_t FBS_CALL FBS_INIT(int32_t rate, int32_t channels, int32_t buffers, int32_t framesPerBuffer,
                          int32_t device) {
    const tarblaze::MixerCall call;
    if (!call || sound.output != nullptr) {
        return 0;  // ended, or already running in the format it opened
    }
    if (!sound.pluginsLoaded) {
        sound.pluginsLoaded = true;
        for (const char* name : tarblaze::pluginNames) {
            tarblaze::loadPlugin(sound.pluginFolder + name);
        }
    }
    for (const tarblaze::Plugin& plugin : sound.plugins) {
        tarblaze::PlugFormat format{
            rate, 16, channels, buffers, framesPerBuffer, tarblaze::mixInto, device};
        if (!plugin.init(&format)) {
            continue;
        }
        if (!tarblaze::usable(format)) {
            plugin.exit();
            continue;
        }
        sound.mixer = std::make_unique<tarblaze::Mixer>(format.channels);
        sound.format = {format.rate, format.channels};
        sound.output = &plugin;
        return tarblaze::startOutput();
    }
    return 0;
}

int32_t FBS_CALL FBS_LOAD_WAVFILE(const char* path, int32_t* handle) {
    if (handle == nullptr) {
        return 0;
    }
    *handle = -1;
    const tarblaze::MixerCall call;
    if (!call || path == nullptr || sound.mixer == nullptr) {
        return 0;
    }
    *handle = sound.mixer->addWave(tarblaze::loadWaveFile(path, sound.format));
    return *handle >= 0;
}

int32_t FBS_CALL FBS_PLAY_WAVE(int32_t wave, int32_t loops, float speed, float volume, float pan,
                               int32_t* soundHandle) {
    const tarblaze::MixerCall call;
    return call && sound.mixer != nullptr &&
           sound.mixer->play(wave, loops, speed, volume, pan, soundHandle);
}

int32_t FBS_CALL FBS_START() {
    const tarblaze::MixerCall call;
    return call && tarblaze::startOutput();
}

}  // extern "C"
