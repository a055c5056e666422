/*
 * Builds the work that gets timed: copying and drawing a frame, and mixing or merely reading
 * sounds. A Mix names a set of waves and points each of its sounds at one of them. mixerPlaying
 * turns those pointers into the handles of a looping Mixer, while MixFloor walks the same memory
 * without mixing. Both therefore rely on the waves staying where they are for as long as the Mix
 * is used.
 */
#include "bench/workloads.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "video/image.h"

namespace tarblaze {

namespace {

constexpr size_t distinctWaveFrames = 2 * 48000;
// 128 steps of 16 bytes are 2048 bytes, or 512 stereo frames.
constexpr size_t prefetchedSteps = 128;  // of 16 bytes: as far ahead as the mixer looks

}  // namespace

void copyRoadRows() {
    const DrawList& calls = normalPosition().calls;
    uint32_t* const target = frameBufferPixels();
    for (const DrawCall& road : {calls[0], calls[1]}) {
        const auto top = static_cast<int32_t>(road.y);
        // Clips the road to the frame. A road at y = -100 starts at frame row 0 and is read from
        // its own row 100. Source and target both step by frameWidth, so the image must be as wide
        // as the frame.
        const int32_t first = std::max(top, 0);
        const int32_t end = std::min(top + road.image->height, frameHeight);
        if (first < end) {
            std::memcpy(target + first * frameWidth,
                        road.image->pixels.data() + (first - top) * frameWidth,
                        size_t{frameWidth} * (end - first) * sizeof(uint32_t));
        }
    }
}

void drawFrame(const DrawList& calls) {
    drawWithRenderer(calls);
    // Storing into a volatile pointer is an effect the compiler has to keep, so the result of the
    // call counts as used.
    volatile uint32_t* const handedOut = frameBufferPixels();
    (void)handedOut;
}

const Waves& distinctWaves() {
    static const Waves waves = [] {
        const std::vector<int16_t>& music = convertedGameWaves()[0];
        const size_t musicFrames = music.size() / 2;
        Waves made;
        for (size_t i = 0; i < Mixer::maxSoundsPerBuffer; ++i) {
            // Starts lie 7919 ms apart at 48 frames per ms: sound 1 starts at frame 380112 if the
            // music is long enough. The remainder keeps two full seconds after each start, which
            // needs music longer than that.
            const size_t first = (i * 7919 * 48) % (musicFrames - distinctWaveFrames);
            made.emplace_back(music.begin() + 2 * first,
                              music.begin() + 2 * (first + distinctWaveFrames));
        }
        return made;
    }();
    return waves;
}

Mix sameSpeed(int count, float speed, bool distinct) {
    char name[64];
    std::snprintf(name, sizeof name, "%d sound%s at speed %.1f%s", count, count == 1 ? "" : "s",
                  speed, distinct ? ", a wave each" : "");
    const Waves& waves = distinct ? distinctWaves() : convertedGameWaves();
    Mix mix{name, &waves, {}};
    for (int i = 0; i < count; ++i) {
        // The remainder starts over at the first wave once count exceeds the number of waves.
        mix.sounds.push_back({&waves[i % waves.size()], speed});
    }
    return mix;
}

Mix gameSpeeds() {
    Mix mix{"16 sounds as the game plays them", &convertedGameWaves(), {}};
    for (size_t i = 0; i < 16; ++i) {
        // Sound 0 is the music at index 0; the others cycle through the effects. With five waves,
        // sounds 1 to 4 take waves 1 to 4 and sound 5 takes wave 1 again.
        const size_t wave = i == 0 ? 0 : 1 + (i - 1) % (std::size(gameSounds) - 1);
        mix.sounds.push_back({&convertedGameWaves()[wave], gameSounds[wave].speed});
    }
    return mix;
}

std::unique_ptr<Mixer> mixerPlaying(const Mix& mix) {
    auto mixer = std::make_unique<Mixer>(gameOutput.channels);
    for (const std::vector<int16_t>& wave : *mix.waves) {
        mixer->addWave(wave);
    }
    for (const SdlMix::Sound& sound : mix.sounds) {
        // Waves were added in order, so the distance from the first one is the handle. Each sound
        // must point into mix.waves itself, not at a copy.
        const auto wave = static_cast<int32_t>(sound.wave - mix.waves->data());
        mixer->play(wave, -1, sound.speed, 1.0f, 0.0f, nullptr);
    }
    return mixer;
}

// Only a reference to the mix is kept, so the mix must outlive this object.
MixFloor::MixFloor(const Mix& mix) : mix_(mix), positions_(mix.sounds.size(), 0) {}

void MixFloor::pass(MixBuffer& out) {
    // Four lanes of reading, each 16 bytes of a 64-byte line, so that no load waits for
    // the one before it.
    __m128i seen[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
                       _mm_setzero_si128()};
    for (size_t s = 0; s < mix_.sounds.size(); ++s) {
        const std::vector<int16_t>& wave = *mix_.sounds[s].wave;
        const size_t frames = wave.size() / 2;
        for (size_t done = 0; done < framesPerBuffer;) {
            // A run ends at the buffer's or the wave's end, whichever is nearer. With 2048 frames
            // per pass and a wave of 3000, the second pass reads 952 frames, wraps to 0 and reads
            // 1096 more.
            const size_t run = std::min(framesPerBuffer - done, frames - positions_[s]);
            const auto* from = reinterpret_cast<const __m128i*>(wave.data() + 2 * positions_[s]);
            const size_t steps = run / 4;
            // Asks for the first lines of the run, which the look-ahead in the main loop starts
            // too far on to cover.
            for (size_t i = 0; i < std::min(steps, prefetchedSteps); i += 4) {
                _mm_prefetch(reinterpret_cast<const char*>(from + i), _MM_HINT_T0);
            }
            size_t i = 0;
            for (; i + 4 <= steps; i += 4) {
                // This may reach past the end of the wave; a prefetch is only a hint and does not
                // fault there.
                _mm_prefetch(reinterpret_cast<const char*>(from + i + prefetchedSteps),
                             _MM_HINT_T0);
                for (size_t lane = 0; lane < 4; ++lane) {
                    seen[lane] = _mm_or_si128(seen[lane], _mm_loadu_si128(from + i + lane));
                }
            }
            for (; i < steps; ++i) {
                seen[0] = _mm_or_si128(seen[0], _mm_loadu_si128(from + i));
            }
            done += run;
            positions_[s] = (positions_[s] + run) % frames;
        }
    }
    // Folding the lanes together and storing the result makes every load count, so the compiler
    // cannot drop the reads.
    const __m128i all =
        _mm_or_si128(_mm_or_si128(seen[0], seen[1]), _mm_or_si128(seen[2], seen[3]));
    for (size_t i = 0; i < out.size(); i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i), all);
    }
}

}  // namespace tarblaze
