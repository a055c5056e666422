#pragma once
// What reached the wave-out device: the test session routes the device into a raw file
// of 48 kHz 16-bit stereo, named by TARBLAZE_AUDIO_CAPTURE (a Unix path; Wine shows the
// Unix root as drive Z:). Opening the device empties the file.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
    std::ifstream file(capturePath(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                          static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    }
    return samples;
}

}  // namespace tarblaze
