#pragma once
// The two inner loops of the mixer that run at memory speed.

#include <cstddef>
#include <cstdint>

namespace tarblaze {

// sum[i] += samples[i] for count samples.
void addSamples(int32_t* sum, const int16_t* samples, size_t count);

// out[i] = sum[i] saturated to 16 bits.
void saturateSamples(int16_t* out, const int32_t* sum, size_t count);

}  // namespace tarblaze
