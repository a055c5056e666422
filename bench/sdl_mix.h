#pragma once
// The peer of the mixer: SDL_MixAudioFormat adding each playing sound into the output.
// A sound at speed 1 is mixed straight from its wave; at any other speed its samples are
// first gathered into a buffer at the same steps our mixer takes, then mixed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarblaze {

class SdlMix {
  public:
    struct Sound {
        const std::vector<int16_t>* wave;  // interleaved stereo
        float speed;
    };
    explicit SdlMix(const std::vector<Sound>& sounds);

    // Every sound loops without end.
    void mix(int16_t* out, size_t frames);

  private:
    struct Playing {
        const int16_t* samples;
        uint64_t end;  // frames << 32
        uint64_t position;
        uint64_t step;
    };
    void mixStraight(Playing& sound, int16_t* out, size_t frames);
    void mixGathered(Playing& sound, int16_t* out, size_t frames);

    std::vector<Playing> playing_;
    std::vector<int16_t> gathered_;
};

}  // namespace tarblaze
