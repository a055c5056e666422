/*
 * Makes the complete bytes of one sound file, chosen by its name; an unknown name gives empty
 * bytes.
 */
#include "app/asset_list.h"
#include "data_files.h"
#include "sounds.h"

namespace assetgen {

Bytes makeSoundFile(std::string_view name) {
    namespace assets = tarblaze::assets;
    if (name == assets::crashWav) {
        // Channel count and rate must match how the samples were made: stereo at musicRate here,
        // mono at effectRate for the shots and the explosion.
        return encodeWave(crashSound(), 2, musicRate);
    }
    if (name == assets::explodeWav) {
        return encodeWave(explosionSound(), 1, effectRate);
    }
    if (name == assets::fireWav) {
        return encodeWave(playerShotSound(), 1, effectRate);
    }
    if (name == assets::fire2Wav) {
        return encodeWave(enemyShotSound(), 1, effectRate);
    }
    if (name == assets::musicWav) {
        return encodeWave(musicLoop(), 2, musicRate);
    }
    return {};
}

}  // namespace assetgen
