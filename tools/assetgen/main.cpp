// Writes every picture and sound of the game, the art of its resources and the native
// game's icons, from nothing but code: the same bytes on every run.
//
//   assetgen <game data folder> <resource art folder> <icon folder>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "formats.h"
#include "pictures.h"
#include "resource_art.h"
#include "sounds.h"
#include "tools/png_file.h"

using namespace assetgen;
namespace assets = tarblaze::assets;

namespace {

std::vector<std::string> written;

void save(const std::string& folder, const char* name, const Bytes& bytes) {
    writeFile(folder + "/" + name, bytes);
    written.push_back(name);
    std::printf("%-22s %9zu bytes\n", name, bytes.size());
}

// The icon as an RGBA PNG, its magenta made transparent.
void saveIconPng(const std::string& folder, int size) {
    const Canvas icon = iconImage(size);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgb c = icon.at(x, y);
            pixels.push_back(c == magenta ? 0 : 0xFF000000u | c.r << 16 | c.g << 8 | c.b);
        }
    }
    const std::string name = "tarblaze-" + std::to_string(size) + ".png";
    if (!tarblaze::writePng(folder + "/" + name, pixels, size, size, tarblaze::PngAlpha::kept)) {
        std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
        std::exit(1);
    }
    std::printf("%-22s %9d pixels\n", name.c_str(), size * size);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <game data folder> <resource art folder> <icon folder>\n",
                     argv[0]);
        return 2;
    }
    const std::string data = argv[1], resources = argv[2], icons = argv[3];
    for (const std::string& folder : {data, resources, icons}) {
        std::error_code ignored;  // a folder that cannot be made shows when it is written
        std::filesystem::create_directories(folder, ignored);
    }

    save(data, assets::crashWav, encodeWave(crashSound(), 2, musicRate));
    save(data, assets::d0Bmp, encodeBmp24(explosionFrame(0)));
    save(data, assets::d1Bmp, encodeBmp24(explosionFrame(1)));
    save(data, assets::d2Bmp, encodeBmp24(explosionFrame(2)));
    save(data, assets::deadBmp, encodeBmp24(wreck()));
    save(data, assets::en0Bmp, encodeBmp24(enemyCar(0)));
    save(data, assets::en1Bmp, encodeBmp24(enemyCar(1)));
    save(data, assets::en2Bmp, encodeBmp24(enemyCar(2)));
    save(data, assets::explodeWav, encodeWave(explosionSound(), 1, effectRate));
    save(data, assets::fireWav, encodeWave(playerShotSound(), 1, effectRate));
    save(data, assets::fire2Wav, encodeWave(enemyShotSound(), 1, effectRate));
    save(data, assets::govrBmp, encodeBmp24(gameOverOverlay()));
    save(data, assets::govrWBmp, encodeBmp24(wonOverlay()));
    save(data, assets::hpackBmp, encodeBmp24(healthPack()));
    save(data, assets::musicWav, encodeWave(musicLoop(), 2, musicRate));
    save(data, assets::plyBmp, encodeBmp24(playerCar()));
    save(data, assets::psBmp, encodeBmp24(pauseOverlay()));
    // The road's image-size field counts two bytes past its rows, and the file ends
    // with them.
    save(data, assets::roadBmp, encodeBmp32(roadPicture(), 2));

    save(resources, "poster.bmp", encodeBmp24(poster()));
    save(resources, "congratulations.bmp", encodeBmp24(congratulations()));
    save(resources, "tarblaze.ico", encodeIcon(iconImages()));

    for (int size : {16, 32, 48, 128, 256}) {
        saveIconPng(icons, size);
    }

    for (const char* name : assets::dataFiles) {
        if (std::find(written.begin(), written.end(), name) == written.end()) {
            std::fprintf(stderr, "assetgen: nothing makes %s\n", name);
            return 1;
        }
    }
    return 0;
}
