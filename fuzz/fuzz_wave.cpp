// Sound files of the data folder as the mixer meets them: parsed and converted to the
// output format the game asks for, 48000 Hz stereo, and to the mono output a device
// may open instead. Whatever the file, a converted wave is whole frames of its output
// and both outputs take the same frames from it.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "audio/wave_file.h"

namespace tarblaze {
namespace {

// Waves longer than this are converted at a low rate only: at 48000 Hz each would
// take seconds under the sanitizers, and the length cap has tests of its own.
constexpr size_t longestFuzzedSeconds = 10;
constexpr OutputFormat lowRate{1000, 1};

void require(bool holds, const char* what, size_t stereo, size_t mono) {
    if (!holds) {
        std::fprintf(stderr, "%s: %zu stereo and %zu mono samples\n", what, stereo, mono);
        abort();
    }
}

}  // namespace
}  // namespace tarblaze

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarblaze;
    const std::span<const uint8_t> file(data, size);
    const size_t lowRateFrames = convertWave(file, lowRate).size();
    require(lowRateFrames <= size_t{longestWaveSeconds} * lowRate.rate, "longer than the cap", 0,
            lowRateFrames);
    if (lowRateFrames > longestFuzzedSeconds * lowRate.rate) {
        return 0;
    }
    const std::vector<int16_t> stereo = convertWave(file, {48000, 2});
    const std::vector<int16_t> mono = convertWave(file, {48000, 1});
    require(stereo.size() % 2 == 0 && stereo.size() == 2 * mono.size(),
            "the outputs differ in frames", stereo.size(), mono.size());
    // A file refused at one rate is refused at every rate, unless it holds too few
    // frames for a single one at the lower rate: under half of 1/1000 s, 24 at 48000 Hz.
    require(lowRateFrames == 0 ? stereo.size() <= 2 * 24 : !stereo.empty(),
            "refused at one rate only", stereo.size(), mono.size());
    return 0;
}
