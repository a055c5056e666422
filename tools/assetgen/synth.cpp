/*
 * Provides the oscillators, the low-pass filter and the finishing steps for sample buffers.
 * Oscillators take a phase in cycles from 0 up to 1 and keep no state, so the caller advances the
 * phase by frequency / rate per sample; the filter does remember its last output. Finished buffers
 * can be limited or faded in place before toPcm16() turns them into integers.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// Correction that rounds off a jump at phase 0 over one sample on either side, reducing aliasing.
// It goes from 0 up to 1 just before the jump, then from -1 back to 0. In sawWave() this pulls
// both sides of the jump to 0.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double midiFrequency(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double sawWave(double phase, double phaseStep) {
    return 2.0 * phase - 1.0 - polyBlep(phase, phaseStep);
}

double pulseWave(double phase, double phaseStep, double duty) {
    const double value = phase < duty ? 1.0 : -1.0;
    // The pulse rises at phase 0 and falls at duty, and each edge needs its own correction.
    // Shifting the phase by 1 - duty puts the falling edge at 0: with duty 0.25, phase 0.25
    // becomes 1.0 and wraps to 0.
    return value + polyBlep(phase, phaseStep) -
           polyBlep(std::fmod(phase + 1.0 - duty, 1.0), phaseStep);
}

double triangleWave(double phase) {
    return 4.0 * std::abs(phase - 0.5) - 1.0;
}

double LowPass::process(double input, double cutoff, double rate) {
    // The share of the gap to the input closed per sample; 1800 Hz at 44100 gives about 0.23. It
    // is worked out on each call, so the cutoff may move during a note.
    const double a = 1.0 - std::exp(-twoPi * cutoff / rate);
    state_ += a * (input - state_);
    return state_;
}

std::vector<int16_t> toPcm16(const std::vector<double>& samples, double peak) {
    double loudest = 0;
    for (double s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence gets a gain of 0 instead of a division by zero.
    const double gain = loudest > 0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] =
            static_cast<int16_t>(std::lround(std::clamp(samples[i] * gain, -32767.0, 32767.0)));
    }
    return pcm;
}

void softLimit(std::vector<double>& samples, double drive) {
    double loudest = 0;
    for (double s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest == 0) {
        return;
    }
    for (double& s : samples) {
        // Louder samples are squeezed more: with drive 2 the peak becomes 0.96 and a sample at
        // half the peak 0.76.
        s = std::tanh(drive * s / loudest);
    }
}

void fadeTail(std::vector<double>& samples, int channels, int frames) {
    const int total = static_cast<int>(samples.size()) / channels;
    for (int f = std::max(0, total - frames); f < total; ++f) {
        // The last frame gets exactly 0. If the sound is shorter than the fade, the gain starts
        // below 1 instead of reading before the buffer.
        const double gain = static_cast<double>(total - 1 - f) / frames;
        for (int c = 0; c < channels; ++c) {
            samples[f * channels + c] *= gain;
        }
    }
}

}  // namespace assetgen
