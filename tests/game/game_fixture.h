#pragma once
// A fresh game from a fixed seed, played by the headless front end into a FrameBuffer
// of the road's size with the game's own pictures.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/game_state.h"
#include "game/headless_game.h"
#include "game/tick_input.h"
#include "tests/support/aiming_player.h"

namespace tarblaze {

inline constexpr int32_t frameWidth = 256;
inline constexpr int32_t frameHeight = 512;
inline constexpr uint32_t testSeed = 20240611;

class GameTest : public testing::Test {
  protected:
    void SetUp() override;

    // Ticks with the input as it stands.
    void runTicks(int count);

    HeadlessGame headless{frameWidth, frameHeight};
    TickInput input;
};

// Enemies made harmless: wrecks far above the road that never come back.
void parkEnemies();

using test::aimAtTheLowestEnemy;

uint32_t pixelAt(int32_t x, int32_t y);
std::vector<uint32_t> currentFrame();
// What a paused or finished game shows: the road where it stands, the overlay over it.
std::vector<uint32_t> roadUnder(const Actor& overlay);
// The image alone at (x, y) on a cleared FrameBuffer.
std::vector<uint32_t> imageAlone(const Actor& actor, float x, float y);
// FNV-1a over the FrameBuffer's pixels.
uint64_t frameHash();

// A pixel of the player's shot: opaque, full red, a little green and blue.
bool isPlayerShotColour(uint32_t pixel);

}  // namespace tarblaze
