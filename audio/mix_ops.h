#pragma once
// The two inner loops of the mixer that run at memory speed.

#include <cstddef>
#include <cstdint>

namespace tarblaze {

// sum[i] += samples[i] for count samples.
void addSamples(int32_t* sum, const int16_t* samples, size_t count);

// sum[i] += first[i] + second[i] for count samples: two sounds for little more than the
// price of one.
void addSamplePairs(int32_t* sum, const int16_t* first, const int16_t* second, size_t count);

// sum[i] += the four sounds' samples i: the sum is read and written once for all four.
void addSampleQuads(int32_t* sum, const int16_t* const* sounds, size_t count);

// sum[i] += samples[i] times the gain of its channel, as 32-bit reals, rounded to the
// nearest whole number (halves to even) and limited to +-limit. Channels alternate,
// evenGain first; a mono output passes its gain twice.
void addScaledSamples(int32_t* sum, const int16_t* samples, size_t count, float evenGain,
                      float oddGain, int32_t limit);

// out[i] = sum[i] saturated to 16 bits.
void saturateSamples(int16_t* out, const int32_t* sum, size_t count);

}  // namespace tarblaze
