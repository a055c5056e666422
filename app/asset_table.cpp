#include "app/asset_table.h"

#include "app/embedded_file.h"

// TARBLAZE_ASSET_DIR (and TARBLAZE_PLUGIN_FILE in a Windows build with the plug-in)
// come from the build as absolute paths.
TARBLAZE_EMBED_FILE(tarblaze_crash_wav, TARBLAZE_ASSET_DIR "/crash.wav");
TARBLAZE_EMBED_FILE(tarblaze_d0_bmp, TARBLAZE_ASSET_DIR "/d0.bmp");
TARBLAZE_EMBED_FILE(tarblaze_d1_bmp, TARBLAZE_ASSET_DIR "/d1.bmp");
TARBLAZE_EMBED_FILE(tarblaze_d2_bmp, TARBLAZE_ASSET_DIR "/d2.bmp");
TARBLAZE_EMBED_FILE(tarblaze_dead_bmp, TARBLAZE_ASSET_DIR "/dead.bmp");
TARBLAZE_EMBED_FILE(tarblaze_en0_bmp, TARBLAZE_ASSET_DIR "/en0.bmp");
TARBLAZE_EMBED_FILE(tarblaze_en1_bmp, TARBLAZE_ASSET_DIR "/en1.bmp");
TARBLAZE_EMBED_FILE(tarblaze_en2_bmp, TARBLAZE_ASSET_DIR "/en2.bmp");
TARBLAZE_EMBED_FILE(tarblaze_explode_wav, TARBLAZE_ASSET_DIR "/explode.wav");
TARBLAZE_EMBED_FILE(tarblaze_fire_wav, TARBLAZE_ASSET_DIR "/fire.wav");
TARBLAZE_EMBED_FILE(tarblaze_fire2_wav, TARBLAZE_ASSET_DIR "/fire2.wav");
TARBLAZE_EMBED_FILE(tarblaze_govr_bmp, TARBLAZE_ASSET_DIR "/Govr.bmp");
TARBLAZE_EMBED_FILE(tarblaze_govrw_bmp, TARBLAZE_ASSET_DIR "/GovrW.bmp");
TARBLAZE_EMBED_FILE(tarblaze_hpack_bmp, TARBLAZE_ASSET_DIR "/hpack.bmp");
TARBLAZE_EMBED_FILE(tarblaze_music_wav, TARBLAZE_ASSET_DIR "/music.wav");
#if defined(TARBLAZE_PLUGIN_FILE)
TARBLAZE_EMBED_FILE(tarblaze_plug_mm_dll, TARBLAZE_PLUGIN_FILE);
#endif
TARBLAZE_EMBED_FILE(tarblaze_ply_bmp, TARBLAZE_ASSET_DIR "/ply.bmp");
TARBLAZE_EMBED_FILE(tarblaze_ps_bmp, TARBLAZE_ASSET_DIR "/ps.bmp");
TARBLAZE_EMBED_FILE(tarblaze_road_bmp, TARBLAZE_ASSET_DIR "/road.bmp");

namespace tarblaze {

namespace {

AssetRow row(const char* name, const unsigned char* begin, const unsigned char* end) {
    return {name, begin, static_cast<uint32_t>(end - begin)};
}

#define TARBLAZE_ROW(name, symbol) row(name, symbol##_begin, symbol##_end)

}  // namespace

std::span<const AssetRow> assetTable() {
    // Filled in at the first call, which the start-up makes before any thread exists.
    static const AssetRow rows[] = {
        TARBLAZE_ROW("crash.wav", tarblaze_crash_wav),
        TARBLAZE_ROW("d0.bmp", tarblaze_d0_bmp),
        TARBLAZE_ROW("d1.bmp", tarblaze_d1_bmp),
        TARBLAZE_ROW("d2.bmp", tarblaze_d2_bmp),
        TARBLAZE_ROW("dead.bmp", tarblaze_dead_bmp),
        TARBLAZE_ROW("en0.bmp", tarblaze_en0_bmp),
        TARBLAZE_ROW("en1.bmp", tarblaze_en1_bmp),
        TARBLAZE_ROW("en2.bmp", tarblaze_en2_bmp),
        TARBLAZE_ROW("explode.wav", tarblaze_explode_wav),
        TARBLAZE_ROW("fire.wav", tarblaze_fire_wav),
        TARBLAZE_ROW("fire2.wav", tarblaze_fire2_wav),
        TARBLAZE_ROW("Govr.bmp", tarblaze_govr_bmp),
        TARBLAZE_ROW("GovrW.bmp", tarblaze_govrw_bmp),
        TARBLAZE_ROW("hpack.bmp", tarblaze_hpack_bmp),
        TARBLAZE_ROW("music.wav", tarblaze_music_wav),
#if defined(TARBLAZE_PLUGIN_FILE)
        TARBLAZE_ROW("plug-mm.dll", tarblaze_plug_mm_dll),
#endif
        TARBLAZE_ROW("ply.bmp", tarblaze_ply_bmp),
        TARBLAZE_ROW("ps.bmp", tarblaze_ps_bmp),
        TARBLAZE_ROW("road.bmp", tarblaze_road_bmp),
    };
    return rows;
}

#undef TARBLAZE_ROW

std::span<const uint8_t> assetBytes(std::string_view name) {
    for (const AssetRow& row : assetTable()) {
        if (name == row.name) {
            return {row.bytes, row.size};
        }
    }
    return {};
}

}  // namespace tarblaze
