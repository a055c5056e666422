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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarblaze;
    const std::span<const uint8_t> file(data, size);
    const std::vector<int16_t> stereo = convertWave(file, {48000, 2});
    const std::vector<int16_t> mono = convertWave(file, {48000, 1});
    if (stereo.size() % 2 != 0 || stereo.size() != 2 * mono.size() ||
        stereo.size() > size_t{2} * longestWaveSeconds * 48000) {
        std::fprintf(stderr, "converted to %zu stereo and %zu mono samples\n", stereo.size(),
                     mono.size());
        abort();
    }
    return 0;
}
