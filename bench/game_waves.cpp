/*
 * Converts the embedded waves on the first call and keeps them, so all callers share one set.
 */
#include "bench/game_waves.h"

#include <cstdio>
#include <cstdlib>

#include "app/asset_table.h"

namespace tarblaze {

const std::vector<std::vector<int16_t>>& convertedGameWaves() {
    static const std::vector<std::vector<int16_t>> waves = [] {
        std::vector<std::vector<int16_t>> converted;
        for (const GameSoundRow& wave : gameSounds) {
            converted.push_back(convertWave(assetBytes(wave.file), gameOutput));
            // An empty result means a failed conversion; ending here keeps a missing wave out of
            // the figures.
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
