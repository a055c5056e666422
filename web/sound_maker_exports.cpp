// The maker's half of sound.wasm, a standalone WebAssembly module without a loader of its
// own: the game's sounds made by the generator (tools/assetgen) on the page's worker
// (web/page/asset_worker.js). The effects come first, so that they play while the music
// is made.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <iterator>
#include <string_view>

#include "app/asset_list.h"
#include "audio/game_sounds.h"
#include "tools/assetgen/data_files.h"

namespace {

namespace assets = tarblaze::assets;

constexpr const char* madeInOrder[] = {assets::fireWav, assets::fire2Wav, assets::explodeWav,
                                       assets::crashWav, assets::musicWav};
constexpr int soundCount = static_cast<int>(std::size(madeInOrder));

assetgen::Bytes made;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int tb_sound_count() {
    return soundCount;
}

// The file name of the index'th sound made; null past the last.
EMSCRIPTEN_KEEPALIVE const char* tb_sound_name(int index) {
    return index >= 0 && index < soundCount ? madeInOrder[index] : nullptr;
}

// The GameSound (its index) the index'th sound made is; -1 past the last.
EMSCRIPTEN_KEEPALIVE int tb_game_sound(int index) {
    for (const tarblaze::GameSoundRow& row : tarblaze::gameSounds) {
        if (index >= 0 && index < soundCount && std::string_view(row.file) == madeInOrder[index]) {
            return static_cast<int>(row.sound);
        }
    }
    return -1;
}

// Makes the index'th sound's wave file; its bytes stay until the next call, tb_made_size()
// of them (none past the last).
EMSCRIPTEN_KEEPALIVE const uint8_t* tb_make_sound(int index) {
    made = index >= 0 && index < soundCount ? assetgen::makeSoundFile(madeInOrder[index])
                                            : assetgen::Bytes{};
    return made.data();
}

EMSCRIPTEN_KEEPALIVE int tb_made_size() {
    return static_cast<int>(made.size());
}

}  // extern "C"
