/*
 * Mixes looping stereo waves with SDL. Positions, steps and ends are 32.32 fixed point, whole
 * frames in the upper half, and each position carries over to the next call. The waves are not
 * copied and must outlive the mixer.
 */
#include "bench/sdl_mix.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarblaze {

namespace {
constexpr uint64_t oneFrame = uint64_t{1} << 32;
constexpr size_t bytesPerFrame = 2 * sizeof(int16_t);
}  // namespace

SdlMix::SdlMix(const std::vector<Sound>& sounds) {
    for (const Sound& sound : sounds) {
        // Two samples make a frame. Speed 1.5 gives a step of 6442450944, one frame and a half;
        // speed 1 gives exactly oneFrame.
        playing_.push_back({sound.wave->data(), (sound.wave->size() / 2) << 32, 0,
                            static_cast<uint64_t>(std::llround(sound.speed * 4294967296.0))});
    }
}

void SdlMix::mix(int16_t* out, size_t frames) {
    gathered_.resize(frames * 2);
    // SDL adds to what the buffer holds, so it must start silent.
    std::memset(out, 0, frames * bytesPerFrame);
    for (Playing& sound : playing_) {
        if (sound.step == oneFrame) {
            mixStraight(sound, out, frames);
        } else {
            mixGathered(sound, out, frames);
        }
    }
}

void SdlMix::mixStraight(Playing& sound, int16_t* out, size_t frames) {
    while (frames > 0) {
        const size_t frame = sound.position >> 32;
        // Stops at the wave's end: at frame 900 of 1000, a request for 256 mixes 100, wraps to 0,
        // then mixes 156.
        const size_t run = std::min<size_t>(frames, (sound.end >> 32) - frame);
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out),
                           reinterpret_cast<const Uint8*>(sound.samples + frame * 2), AUDIO_S16LSB,
                           static_cast<Uint32>(run * bytesPerFrame), SDL_MIX_MAXVOLUME);
        sound.position = (sound.position + (uint64_t{run} << 32)) % sound.end;
        out += run * 2;
        frames -= run;
    }
}

void SdlMix::mixGathered(Playing& sound, int16_t* out, size_t frames) {
    int16_t* to = gathered_.data();
    uint64_t position = sound.position;
    for (size_t i = 0; i < frames; ++i) {
        const int16_t* from = sound.samples + (position >> 32) * 2;
        to[0] = from[0];
        to[1] = from[1];
        to += 2;
        position += sound.step;
        // Subtracting keeps the fraction: in a 10-frame wave, 9.0 plus 1.8 becomes 0.8. One
        // subtraction is enough while the step is no longer than the wave.
        if (position >= sound.end) {
            position -= sound.end;
        }
    }
    sound.position = position;
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out),
                       reinterpret_cast<const Uint8*>(gathered_.data()), AUDIO_S16LSB,
                       static_cast<Uint32>(frames * bytesPerFrame), SDL_MIX_MAXVOLUME);
}

}  // namespace tarblaze
