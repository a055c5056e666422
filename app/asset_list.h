#pragma once
// The data files of the game, listed once: the asset table embeds them, the game loads
// them by these names, the generator writes them, the build and the tests read them
// from here. The Windows build adds the mixer's output plug-in, "plug-mm.dll".
//
//   TARBLAZE_DATA_FILES(ROW)   calls ROW(identifier, "file name") for every file

// clang-format off
#define TARBLAZE_DATA_FILES(ROW)   \
    ROW(crashWav, "crash.wav")     \
    ROW(d0Bmp, "d0.bmp")           \
    ROW(d1Bmp, "d1.bmp")           \
    ROW(d2Bmp, "d2.bmp")           \
    ROW(deadBmp, "dead.bmp")       \
    ROW(en0Bmp, "en0.bmp")         \
    ROW(en1Bmp, "en1.bmp")         \
    ROW(en2Bmp, "en2.bmp")         \
    ROW(explodeWav, "explode.wav") \
    ROW(fireWav, "fire.wav")       \
    ROW(fire2Wav, "fire2.wav")     \
    ROW(govrBmp, "Govr.bmp")       \
    ROW(govrWBmp, "GovrW.bmp")     \
    ROW(hpackBmp, "hpack.bmp")     \
    ROW(musicWav, "music.wav")     \
    ROW(plyBmp, "ply.bmp")         \
    ROW(psBmp, "ps.bmp")           \
    ROW(roadBmp, "road.bmp")
// clang-format on

namespace tarblaze::assets {

#define TARBLAZE_ASSET_NAME(identifier, name) inline constexpr char identifier[] = name;
TARBLAZE_DATA_FILES(TARBLAZE_ASSET_NAME)
#undef TARBLAZE_ASSET_NAME

#define TARBLAZE_ASSET_LISTED(identifier, name) identifier,
inline constexpr const char* dataFiles[] = {TARBLAZE_DATA_FILES(TARBLAZE_ASSET_LISTED)};
#undef TARBLAZE_ASSET_LISTED

inline constexpr char plugMmDll[] = "plug-mm.dll";

}  // namespace tarblaze::assets
