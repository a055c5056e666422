/*
 * Synthesises the game's shots, explosion and crash sample by sample from oscillators, filtered
 * noise and exponential decays. Each sound is built in doubles, has its tail faded and is then
 * converted to 16-bit samples with the shared peak. Phases, filters and noise generators carry
 * state from one sample to the next, so the loops must run in time order. The crash is interleaved
 * stereo at musicRate and the others are mono at effectRate; whoever writes the wave must give the
 * same channels and rate.
 */
#include <cmath>

#include "canvas.h"
#include "sounds.h"
#include "synth.h"

namespace assetgen {

namespace {
constexpr double effectPeak = 0.6;  // about -4.4 dBFS: room for the music under it
}

std::vector<int16_t> playerShotSound() {
    constexpr int length = 21477;  // 0.974 s
    std::vector<double> dry(length, 0.0);
    double phase = 0;
    LowPass smooth;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / effectRate;
        // Falls from 2460 Hz towards 260 Hz; after 0.06 s it is about 1069 Hz.
        const double frequency = 260.0 + 2200.0 * std::exp(-t / 0.06);
        const double step = frequency / effectRate;
        // The phase adds up the changing frequency step by step. Multiplying the current frequency
        // by t would give the wrong pitch during the slide.
        phase = std::fmod(phase + step, 1.0);
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.09);
        dry[i] = smooth.process(pulseWave(phase, step, 0.3), 6000, effectRate) * envelope;
    }
    // Two fading echoes fill the rest of the second.
    std::vector<double> out = dry;
    for (auto [delay, gain] :
         {std::pair{0.13, 0.35}, std::pair{0.26, 0.14}, std::pair{0.39, 0.06}}) {
        const int offset = static_cast<int>(delay * effectRate);
        for (int i = offset; i < length; ++i) {
            // Reads the dry sound, not out, so an echo is never echoed again by a later pass.
            out[i] += dry[i - offset] * gain;
        }
    }
    fadeTail(out, 1, 2000);
    return toPcm16(out, effectPeak);
}

std::vector<int16_t> enemyShotSound() {
    constexpr int length = 19669;  // 0.892 s
    std::vector<double> out(length, 0.0);
    double phase = 0, ring = 0;
    LowPass smooth;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / effectRate;
        // Up, then down in a wobbling slide.
        const double sweep =
            t < 0.05 ? 300.0 + 12000.0 * t : 900.0 * std::exp(-(t - 0.05) / 0.12) + 110.0;
        // The wobble moves the pitch 12% either way, 28 times a second.
        const double frequency = sweep * (1.0 + 0.12 * std::sin(twoPi * 28.0 * t));
        const double step = frequency / effectRate;
        phase = std::fmod(phase + step, 1.0);
        ring = std::fmod(ring + 71.0 / effectRate, 1.0);
        const double tone = 0.6 * triangleWave(phase) + 0.4 * pulseWave(phase, step, 0.5);
        // A 71 Hz ring swings the gain between 0.2 and 1.0, which roughens the tone.
        const double buzz = tone * (0.6 + 0.4 * std::sin(twoPi * ring));
        const double envelope = std::min(1.0, t / 0.004) * std::exp(-t / 0.16);
        out[i] = smooth.process(buzz, 3500, effectRate) * envelope;
    }
    fadeTail(out, 1, 2000);
    return toPcm16(out, effectPeak);
}

std::vector<int16_t> explosionSound() {
    constexpr int length = 21616;  // 0.980 s
    std::vector<double> out(length, 0.0);
    Noise noise(9);
    LowPass rumble, body;
    double thump = 0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / effectRate;
        const double cutoff = 150.0 + 3200.0 * std::exp(-t / 0.12);
        // All noise here comes from one seeded generator, so adding, removing or reordering a draw
        // changes every later sample.
        const double n = body.process(noise.signedUniform(), cutoff, effectRate);
        const double low = rumble.process(noise.signedUniform(), 120.0, effectRate) * 4.0;
        // Counts cycles rather than radians, the pitch dropping from 90 Hz towards 40 Hz. The kick
        // made from it has its own decay and is not scaled by the envelope below.
        thump += (40.0 + 50.0 * std::exp(-t / 0.05)) / effectRate;
        const double kick = std::sin(twoPi * thump) * std::exp(-t / 0.18);
        // A chance of 0.004 per sample is about 88 clicks a second at the start, thinning out with
        // time. The second draw, for the click's level, happens only on a hit.
        const double crackle =
            noise.uniform() < 0.004 * std::exp(-t / 0.3) ? noise.signedUniform() : 0.0;
        const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / 0.25);
        out[i] = (n * 1.6 + low) * envelope + 0.7 * kick + 0.5 * crackle;
    }
    fadeTail(out, 1, 3000);
    return toPcm16(out, effectPeak);
}

std::vector<int16_t> crashSound() {
    constexpr int frames = 95777;  // 2.172 s
    std::vector<double> out(frames * 2, 0.0);
    // Inharmonic partials ring like struck sheet metal; each channel is tuned a little apart.
    struct Partial {
        double frequency, decay, level;
    };
    constexpr Partial partials[] = {{187, 0.9, 0.5},   {431, 0.7, 0.8},  {1127, 0.55, 0.6},
                                    {1873, 0.4, 0.5},  {2651, 0.3, 0.4}, {3413, 0.22, 0.3},
                                    {5119, 0.12, 0.25}};
    // Each channel is made in full before the next, with its own seed and filters, so the noise
    // differs between left and right.
    for (int channel = 0; channel < 2; ++channel) {
        Noise noise(20 + channel);
        LowPass thud, bright;
        HighPass hiss;
        // Bits of debris clattering down after the hit.
        double debrisLeft = 0, debrisLevel = 0;
        double debrisPhase = 0, debrisFrequency = 0;
        for (int f = 0; f < frames; ++f) {
            const double t = static_cast<double>(f) / musicRate;
            double ringing = 0;
            for (const Partial& p : partials) {
                // Puts the 187 Hz partial at about 186.4 Hz on the left and 187.7 Hz on the right.
                const double detune = 1.0 + (channel ? 0.004 : -0.003);
                ringing += p.level *
                           std::sin(twoPi * p.frequency * detune * t + p.level * channel) *
                           std::exp(-t / p.decay);
            }
            const double burst =
                hiss.process(noise.signedUniform(), 1500, musicRate) * std::exp(-t / 0.07);
            const double crunch =
                bright.process(noise.signedUniform(), 4000, musicRate) * std::exp(-t / 0.35) * 0.8;
            const double low =
                thud.process(noise.signedUniform(), 90, musicRate) * 6.0 * std::exp(-t / 0.15);
            // One piece sounds at a time. While it does, or after 1.4 s, the short circuit also
            // skips the draw. With the longest piece at 0.07 s, debris ends by about 1.47 s.
            if (debrisLeft <= 0 && t < 1.4 && noise.uniform() < 0.0009) {
                debrisLeft = 0.02 + 0.05 * noise.uniform();
                debrisLevel = 0.5 * std::exp(-t / 0.6);
                debrisFrequency = 1400 + 2600 * noise.uniform();
            }
            double debris = 0;
            if (debrisLeft > 0) {
                debrisPhase = std::fmod(debrisPhase + debrisFrequency / musicRate, 1.0);
                // Dividing by the longest life fades the piece to nothing as its time runs out. A
                // 0.02 s piece therefore starts at 0.29 of its level, a 0.07 s one at full.
                debris = std::sin(twoPi * debrisPhase) * debrisLevel * (debrisLeft / 0.07);
                debrisLeft -= 1.0 / musicRate;
            }
            const double attack = std::min(1.0, t / 0.001);
            // Frame 10 fills indexes 20 and 21, left then right.
            out[f * 2 + channel] = attack * (ringing * 0.5 + burst * 1.2 + crunch + low) + debris;
        }
    }
    fadeTail(out, 2, 8000);
    return toPcm16(out, effectPeak);
}

}  // namespace assetgen
