#pragma once
// What reached the wave-out device: the test session routes the device into a raw file
// of 48 kHz 16-bit stereo, named by TARBLAZE_AUDIO_CAPTURE (a Unix path; Wine shows the
// Unix root as drive Z:). Opening the device empties the file.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/whole_file.h"

namespace tarblaze {

inline std::string capturePath() {
    const char* path = std::getenv("TARBLAZE_AUDIO_CAPTURE");
    if (path == nullptr) {
        return "";
    }
    std::string windows = path[0] == '/' ? std::string("Z:") + path : path;
    for (char& c : windows) {
        if (c == '/') {
            c = '\\';
        }
    }
    return windows;
}

inline std::vector<int16_t> readCapture() {
    const std::vector<uint8_t> bytes = test::readWholeFile(capturePath());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return samples;
}

}  // namespace tarblaze
