#pragma once
// A real position of the game, reached by playing it with the real game core, and the
// drawing calls that its tick makes.

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/tick_input.h"
#include "video/renderer.h"

namespace tarblaze {

inline constexpr int32_t frameWidth = 256;
inline constexpr int32_t frameHeight = 512;

// One drawing call of a tick: an image at (x, y), or a shot's disc when image is null.
struct DrawCall {
    const Image* image;
    float x;
    float y;
    uint32_t colour;
};
using DrawList = std::vector<DrawCall>;

// The first call plays games from fixed seeds through the headless front end with the
// pilot's input, until a normal tick has drawn the road, the health pack, the player, the
// three enemies (two in view: the third was just shot), an enemy's shot, the player's
// shot and an explosion, and the next tick would load no picture. The game is left in that
// position, its frame in the FrameBuffer.
struct GamePosition {
    DrawList calls;           // of the tick that drew the frame, in its order
    std::string description;  // where it was found and what it shows
};
const GamePosition& normalPosition();

// The whole game as normalPosition left it: its Actors hold the pictures the calls draw,
// whatever the live game (or another benchmark) has loaded since.
const GameState& positionState();

// The pilot holds fire and steers the shot's column under the lowest driving enemy.
TickInput pilotInput();

// Puts the whole game back where normalPosition left it, so the next tick with the
// pilot's input runs the same step again, random rolls included.
void restoreNormalPosition();

// The calls of a game-over frame with the road where normalPosition found it.
DrawList gameOverCalls();

// Sets up the FrameBuffer of frameWidth by frameHeight again when another benchmark (the
// native game's start-up) left one of its own; every frame benchmark starts with it.
void useFrameBufferOfThePosition();

// Clears the FrameBuffer and makes the calls with the renderer.
void drawWithRenderer(const DrawList& calls);

// How many frames' pixels differ, over the low 24 bits only when colourOnly.
int64_t differingPixels(const uint32_t* a, const uint32_t* b, bool colourOnly);

}  // namespace tarblaze
