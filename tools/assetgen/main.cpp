// Writes every picture and sound of the game, the art of its resources and the native
// game's icons, from nothing but code: the same bytes on every run.
//
//   assetgen <game data folder> <resource art folder> <icon folder>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/asset_list.h"
#include "data_files.h"
#include "formats.h"
#include "resource_art.h"
#include "tools/png_file.h"

using namespace assetgen;
namespace assets = tarblaze::assets;

namespace {

void save(const std::string& folder, const char* name, const Bytes& bytes) {
    writeFile(folder + "/" + name, bytes);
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

    for (const char* name : assets::dataFiles) {
        Bytes file = makePictureFile(name);
        if (file.empty()) {
            file = makeSoundFile(name);
        }
        if (file.empty()) {
            std::fprintf(stderr, "assetgen: nothing makes %s\n", name);
            return 1;
        }
        save(data, name, file);
    }

    save(resources, "poster.bmp", encodeBmp24(poster()));
    save(resources, "congratulations.bmp", encodeBmp24(congratulations()));
    save(resources, "tarblaze.ico", encodeIcon(iconImages()));

    for (int size : {16, 32, 48, 128, 256}) {
        saveIconPng(icons, size);
    }
    return 0;
}
