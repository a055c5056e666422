#pragma once
// The peer: the same drawing calls made with SDL2's software surfaces, ARGB8888 with a
// colour key, in each of the ways SDL offers to make them fast, and with the freedom
// our renderer takes: no clear of the rows an opaque road covers.

#include <cstdint>
#include <vector>

#include "bench/game_position.h"

struct SDL_Surface;
struct SDL_Rect;

namespace tarblaze {

class SdlFrame {
  public:
    enum class Blit { keyed, runLengthEncoded };
    enum class Clear { sdlFill, memsetToZero };  // memset leaves the top byte 0
    // Every row, or only the rows that no opaque picture as wide as the frame covers.
    enum class ClearedRows { all, uncovered };

    // Copies every picture the calls use into SDL surfaces of its own.
    explicit SdlFrame(const DrawList& calls);
    ~SdlFrame();
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;

    void draw(Blit blit, Clear clear, ClearedRows rows);
    // Fills the frame with noise, so that a pixel the drawing fails to write shows.
    void scribble();
    // frameWidth times frameHeight pixels, rows without gaps.
    const uint32_t* pixels() const;

  private:
    struct Call {
        SDL_Surface* keyed;  // null for a disc
        SDL_Surface* encoded;
        int x, y;
        uint32_t colour;
    };
    struct Rows {
        int first, end;
    };

    void clearRows(Clear clear, Rows rows);

    SDL_Surface* target_;
    std::vector<SDL_Surface*> surfaces_;
    std::vector<Call> calls_;
    std::vector<Rows> uncovered_;
};

}  // namespace tarblaze
