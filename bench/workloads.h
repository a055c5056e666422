#pragma once
// What the figures time, free of any benchmark library, so that the benchmark and the
// plain timing loop of the 32-bit build run the same work.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "bench/game_position.h"
#include "bench/game_waves.h"
#include "bench/sdl_mix.h"

namespace tarblaze {

// The floor of a frame: the road's visible rows of the normal position, copied.
void copyRoadRows();

// Clears the FrameBuffer, makes the calls and hands the frame out as a paint takes it.
void drawFrame(const DrawList& calls);

using MixBuffer = std::array<int16_t, 2 * framesPerBuffer>;
using Waves = std::vector<std::vector<int16_t>>;

struct Mix {
    std::string name;
    const Waves* waves;                 // what the mixer holds, in handle order
    std::vector<SdlMix::Sound> sounds;  // wave and speed of each playing sound
};

// One wave per sound: two seconds of the music each, from places of its own, each in
// memory of its own.
const Waves& distinctWaves();

// count sounds at one speed, taking the game's five waves in turn, or a wave each.
Mix sameSpeed(int count, float speed, bool distinct);

// The music and fifteen effects, each at the speed the game plays it.
Mix gameSpeeds();

// A mixer with every sound of the mix looping, so that each pass mixes all of them.
std::unique_ptr<Mixer> mixerPlaying(const Mix& mix);

// The memory traffic of a pass at speed 1: each sound's next 2048 frames read, 16 bytes
// a step with next to no arithmetic and the lines asked for ahead as the mixer does, and
// the output written once.
class MixFloor {
  public:
    explicit MixFloor(const Mix& mix);
    void pass(MixBuffer& out);

  private:
    const Mix& mix_;
    std::vector<size_t> positions_;  // in frames
};

}  // namespace tarblaze
