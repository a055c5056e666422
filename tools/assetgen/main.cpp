// Writes every picture and sound of the game, and the art of its resources, from
// nothing but code: the same bytes on every run.
//
//   assetgen <game data folder> <resource art folder>

#include <cstdio>
#include <string>

#include "formats.h"
#include "pictures.h"
#include "resource_art.h"
#include "sounds.h"

using namespace assetgen;

namespace {

void save(const std::string& folder, const char* name, const Bytes& bytes) {
    writeFile(folder + "/" + name, bytes);
    std::printf("%-22s %9zu bytes\n", name, bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game data folder> <resource art folder>\n", argv[0]);
        return 2;
    }
    const std::string data = argv[1], resources = argv[2];

    save(data, "crash.wav", encodeWave(crashSound(), 2, musicRate));
    save(data, "d0.bmp", encodeBmp24(explosionFrame(0)));
    save(data, "d1.bmp", encodeBmp24(explosionFrame(1)));
    save(data, "d2.bmp", encodeBmp24(explosionFrame(2)));
    save(data, "dead.bmp", encodeBmp24(wreck()));
    save(data, "en0.bmp", encodeBmp24(enemyCar(0)));
    save(data, "en1.bmp", encodeBmp24(enemyCar(1)));
    save(data, "en2.bmp", encodeBmp24(enemyCar(2)));
    save(data, "explode.wav", encodeWave(explosionSound(), 1, effectRate));
    save(data, "fire.wav", encodeWave(playerShotSound(), 1, effectRate));
    save(data, "fire2.wav", encodeWave(enemyShotSound(), 1, effectRate));
    save(data, "Govr.bmp", encodeBmp24(gameOverOverlay()));
    save(data, "GovrW.bmp", encodeBmp24(wonOverlay()));
    save(data, "hpack.bmp", encodeBmp24(healthPack()));
    save(data, "music.wav", encodeWave(musicLoop(), 2, musicRate));
    save(data, "ply.bmp", encodeBmp24(playerCar()));
    save(data, "ps.bmp", encodeBmp24(pauseOverlay()));
    // The road's image-size field counts two bytes past its rows, and the file ends
    // with them.
    save(data, "road.bmp", encodeBmp32(roadPicture(), 2));

    save(resources, "poster.bmp", encodeBmp24(poster()));
    save(resources, "congratulations.bmp", encodeBmp24(congratulations()));
    save(resources, "tarblaze.ico", encodeIcon(iconImages()));
    return 0;
}
