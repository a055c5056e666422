// What it implements: app/asset_table.h for the browser game, which carries the generator
// instead of the files. The pictures are made at the first call, before the first frame
// can be drawn; the sounds' rows stay empty, since the sounds are made on a worker and go
// to the mixer as they come (web/browser_sound.h).

#include <array>
#include <vector>

#include "app/asset_list.h"
#include "app/asset_table.h"
#include "tools/assetgen/data_files.h"

namespace tarblaze {

namespace {

constexpr size_t fileCount = std::size(assets::dataFiles);
// The bytes the rows point into, kept for the program's life.
std::array<std::vector<uint8_t>, fileCount> madeFiles;

}  // namespace

std::span<const AssetRow> assetTable() {
    // app/asset_list.h lists the files in the table's order already.
    static const std::vector<AssetRow> rows = [] {
        std::vector<AssetRow> table;
        for (size_t i = 0; i < fileCount; ++i) {
            madeFiles[i] = assetgen::makePictureFile(assets::dataFiles[i]);
            table.push_back({assets::dataFiles[i], madeFiles[i].data(),
                             static_cast<uint32_t>(madeFiles[i].size())});
        }
        return table;
    }();
    return rows;
}

}  // namespace tarblaze
