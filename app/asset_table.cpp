#include "app/asset_table.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/asset_list.h"
#include "app/embedded_file.h"

// TARBLAZE_ASSET_DIR (and TARBLAZE_PLUGIN_FILE in a Windows build with the plug-in)
// come from the build as absolute paths.
#define TARBLAZE_EMBED_ASSET(identifier, name) \
    TARBLAZE_EMBED_FILE(tarblaze_##identifier, TARBLAZE_ASSET_DIR "/" name);
TARBLAZE_DATA_FILES(TARBLAZE_EMBED_ASSET)
#undef TARBLAZE_EMBED_ASSET
#if defined(TARBLAZE_PLUGIN_FILE)
TARBLAZE_EMBED_FILE(tarblaze_plugMmDll, TARBLAZE_PLUGIN_FILE);
#endif

namespace tarblaze {

namespace {

AssetRow row(const char* name, const unsigned char* begin, const unsigned char* end) {
    return {name, begin, static_cast<uint32_t>(end - begin)};
}

// Compares as unsigned char because tolower is undefined for negative values. "Govr.bmp" sorts
// after "fire2.wav" here; a plain byte order would put the capital first.
bool comesBefore(const AssetRow& a, const AssetRow& b) {
    return std::lexicographical_compare(
        a.name, a.name + std::char_traits<char>::length(a.name), b.name,
        b.name + std::char_traits<char>::length(b.name),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

}  // namespace

std::span<const AssetRow> assetTable() {
    // Filled in at the first call, which the start-up makes before any thread exists.
    static const std::vector<AssetRow> rows = [] {
#define TARBLAZE_ASSET_ROW(identifier, name) \
    row(name, tarblaze_##identifier##_begin, tarblaze_##identifier##_end),
        std::vector<AssetRow> table = {TARBLAZE_DATA_FILES(TARBLAZE_ASSET_ROW)};
#undef TARBLAZE_ASSET_ROW
#if defined(TARBLAZE_PLUGIN_FILE)
        table.push_back(row(assets::plugMmDll, tarblaze_plugMmDll_begin, tarblaze_plugMmDll_end));
#endif
        std::sort(table.begin(), table.end(), comesBefore);
        return table;
    }();
    return rows;
}

}  // namespace tarblaze
