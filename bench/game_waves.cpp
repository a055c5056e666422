#include "bench/game_waves.h"

#include <cstdio>
#include <cstdlib>

#include "bench/data_folder.h"

namespace tarblaze {

const std::vector<std::vector<int16_t>>& convertedGameWaves() {
    static const std::vector<std::vector<int16_t>> waves = [] {
        std::vector<std::vector<int16_t>> converted;
        for (const GameWave& wave : gameWaves) {
            converted.push_back(convertWave(embeddedFile(wave.file), gameOutput));
            if (converted.back().empty()) {
                std::fprintf(stderr, "%s does not convert\n", wave.file);
                std::exit(EXIT_FAILURE);
            }
        }
        return converted;
    }();
    return waves;
}

}  // namespace tarblaze
