#pragma once
// What the player does in one tick, read once by the front end before the tick.

namespace tarblaze {

struct TickInput {
    bool steerLeft = false;
    bool steerRight = false;
    bool fire = false;
    // The game must pause this tick: the player holds the pause key or has turned to
    // another window.
    bool pause = false;
};

}  // namespace tarblaze
