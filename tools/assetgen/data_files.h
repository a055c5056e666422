#pragma once
// The game's data files (app/asset_list.h) as the generator writes them, made in memory:
// the pictures and the sounds apart, so that a program can carry the makers of the one
// without the other (the browser game makes its pictures at start and its sounds on a
// worker of their own).

#include <string_view>

#include "formats.h"

namespace assetgen {

// The picture file of that name; empty for a name that is no picture of the game.
Bytes makePictureFile(std::string_view name);
// The sound file of that name; empty for a name that is no sound of the game.
Bytes makeSoundFile(std::string_view name);

}  // namespace assetgen
