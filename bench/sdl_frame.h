#pragma once
// The peer: the same drawing calls made with SDL2's software surfaces, ARGB8888 with a
// colour key, in each of the ways SDL offers to make them fast.

#include <cstdint>
#include <vector>

#include "bench/game_position.h"

struct SDL_Surface;

namespace tarblaze {

class SdlFrame {
  public:
    enum class Blit { keyed, runLengthEncoded };
    enum class Clear { sdlFill, memsetToZero };  // memset leaves the top byte 0

    // Copies every picture the calls use into SDL surfaces of its own.
    explicit SdlFrame(const DrawList& calls);
    ~SdlFrame();
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;

    void draw(Blit blit, Clear clear);
    // frameWidth times frameHeight pixels, rows without gaps.
    const uint32_t* pixels() const;

  private:
    struct Call {
        SDL_Surface* keyed;  // null for a disc
        SDL_Surface* encoded;
        int x, y;
        uint32_t colour;
    };

    SDL_Surface* target_;
    std::vector<SDL_Surface*> surfaces_;
    std::vector<Call> calls_;
};

}  // namespace tarblaze
