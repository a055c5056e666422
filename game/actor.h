#pragma once
// The records of every drawable game object.

#include <cstdint>
#include <memory>

#include "video/renderer.h"

namespace tarblaze {

struct Actor {
    int32_t x = 0;
    int32_t y = 0;
    int8_t stepX = 0;
    int8_t stepY = 0;
    // Shared only with copies of the game's state, which keep a picture for as long as
    // one of them holds it.
    std::shared_ptr<Image> image;
    // Low 8 bits of the picture's size, read as signed: only meaningful below 128.
    int8_t height = 0;
    int8_t width = 0;
    int32_t shotX = 0;
    int32_t shotY = 0;
    uint8_t shotActive = 0;
    uint8_t state = 0;  // see ActorState
    // Enemies: ticks since the last spawn. Road pieces: vertical position.
    int32_t counter = 0;
};

namespace ActorState {
inline constexpr uint8_t normal = 0;  // enemy driving, health pack off the road
inline constexpr uint8_t wrecked = 1;
inline constexpr uint8_t onRoad = 10;  // health pack
}  // namespace ActorState

struct Explosion {
    int32_t x = 0;  // centre
    int32_t y = 0;
    int32_t age = 0;  // ticks since it was added
};

}  // namespace tarblaze
