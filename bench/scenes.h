#pragma once
// Frames beside the game's own: the same tick with a road that has scattered transparent
// pixels, and with more sprites and explosions, for the cost of each.

#include <cstdint>

#include "bench/game_position.h"

namespace tarblaze {

// The share of the road's pixels that gappedRoad makes transparent.
inline constexpr double gappedRoadShare = 0.03;

// The game's road with that share of its pixels, scattered at fixed places, transparent.
const Image* gappedRoad();

// The calls with every road piece drawn with gappedRoad instead.
DrawList withGappedRoad(const DrawList& calls);

// The calls followed by `extra` more: cars and explosions in turn, spread over the frame.
DrawList withMoreSprites(const DrawList& calls, int32_t extra);

}  // namespace tarblaze
