#pragma once
// Small building blocks for synthesizing the game's sounds.

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr double twoPi = 6.28318530717958647692;

double midiFrequency(double note);
// Band-limited enough for game sounds: a polynomial-smoothed (PolyBLEP) saw and pulse.
double sawWave(double phase, double phaseStep);
double pulseWave(double phase, double phaseStep, double duty);
double triangleWave(double phase);

// One-pole low pass, run sample by sample.
class LowPass {
  public:
    double process(double input, double cutoff, double rate);

  private:
    double state_ = 0;
};

// High pass as the input minus its low-passed self.
class HighPass {
  public:
    double process(double input, double cutoff, double rate) {
        return input - low_.process(input, cutoff, rate);
    }

  private:
    LowPass low_;
};

// Scales the samples so that the loudest one sits at `peak` (of full scale) and
// converts them to 16 bits.
std::vector<int16_t> toPcm16(const std::vector<double>& samples, double peak);

// Rounds the loudest peaks off (tanh), so that the sound can sit louder under the same
// peak level; `drive` 1 leaves it nearly linear, higher values squeeze harder.
void softLimit(std::vector<double>& samples, double drive);

// Fades the last `frames` frames out so that a sound ends in silence.
void fadeTail(std::vector<double>& samples, int channels, int frames);

}  // namespace assetgen
