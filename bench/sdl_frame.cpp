/*
 * Replays a draw list on SDL software surfaces. The constructor does the conversion once: each
 * distinct picture becomes a keyed and a run-length encoded surface, and rows that no opaque
 * full-width picture covers are gathered into bands. Drawing then only clears and blits, in list
 * order, so later calls land on top. The target keeps its pixels between draws, so a row neither
 * cleared nor drawn still shows what was there before.
 */
#include "bench/sdl_frame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "video/image.h"
#include "video/pixel_position.h"

namespace tarblaze {

namespace {

// Ends the program on failure, so callers use the result without a null check.
SDL_Surface* newSurface(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        std::fprintf(stderr, "SDL surface: %s\n", SDL_GetError());
        std::exit(EXIT_FAILURE);
    }
    return surface;
}

// The image's stored pixels, copied, drawn without blending and keyed on magenta.
SDL_Surface* surfaceOf(const Image& image, SdlFrame::Blit blit) {
    SDL_Surface* surface = newSurface(image.width, image.height);
    // Copied row by row because SDL may pad its rows, making the pitch larger than the width times
    // 4.
    for (int32_t row = 0; row < image.height; ++row) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                    image.pixels.data() + static_cast<size_t>(row) * image.width,
                    image.width * sizeof(uint32_t));
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0xFF, 0x00, 0xFF));
    // SDL does the encoding at the first blit, so the first draw with such a surface takes longer.
    SDL_SetSurfaceRLE(surface, blit == SdlFrame::Blit::runLengthEncoded ? 1 : 0);
    return surface;
}

bool hasTransparentPixel(const Image& image) {
    return std::find(image.pixels.begin(), image.pixels.end(), transparentColour) !=
           image.pixels.end();
}

}  // namespace

SdlFrame::SdlFrame(const DrawList& calls) : target_(newSurface(frameWidth, frameHeight)) {
    std::map<const Image*, Call> made;
    for (const DrawCall& call : calls) {
        Call sdlCall{nullptr, nullptr, static_cast<int>(pixelPosition(call.x)),
                     static_cast<int>(pixelPosition(call.y)), call.colour};
        if (call.image != nullptr) {
            // Keyed by address, so a picture drawn many times is converted once. The calls only
            // borrow the surfaces; surfaces_ holds each one once, which lets the destructor free
            // them without freeing any twice.
            auto [known, isNew] = made.try_emplace(call.image, sdlCall);
            if (isNew) {
                known->second.keyed = surfaceOf(*call.image, Blit::keyed);
                known->second.encoded = surfaceOf(*call.image, Blit::runLengthEncoded);
                surfaces_.push_back(known->second.keyed);
                surfaces_.push_back(known->second.encoded);
            }
            sdlCall.keyed = known->second.keyed;
            sdlCall.encoded = known->second.encoded;
        }
        calls_.push_back(sdlCall);
    }
    std::vector<bool> covered(frameHeight, false);
    for (const DrawCall& call : calls) {
        // A narrower picture, one shifted sideways or one with a single transparent pixel leaves
        // background showing, so its rows must still be cleared.
        if (call.image != nullptr && call.image->width == frameWidth &&
            pixelPosition(call.x) == 0 && !hasTransparentPixel(*call.image)) {
            const auto top = static_cast<int>(pixelPosition(call.y));
            // Clamped to the frame: a picture 300 rows high at -100 covers rows 0 to 199.
            for (int row = std::max(top, 0); row < std::min(top + call.image->height, frameHeight);
                 ++row) {
                covered[row] = true;
            }
        }
    }
    for (int row = 0; row < frameHeight; ++row) {
        if (covered[row]) {
            continue;
        }
        // The end is exclusive, so a row that equals it extends the band: bare rows 0, 1 and 5
        // give {0, 2} and {5, 6}.
        if (uncovered_.empty() || uncovered_.back().end != row) {
            uncovered_.push_back({row, row + 1});
        } else {
            ++uncovered_.back().end;
        }
    }
}

SdlFrame::~SdlFrame() {
    for (SDL_Surface* surface : surfaces_) {
        SDL_FreeSurface(surface);
    }
    SDL_FreeSurface(target_);
}

void SdlFrame::clearRows(Clear clear, Rows rows) {
    if (clear == Clear::sdlFill) {
        SDL_Rect band{0, rows.first, frameWidth, rows.end - rows.first};
        SDL_FillRect(target_, &band, 0xFF000000);
    } else {
        // Rows lie one after another in memory, so a single memset of whole pitches clears the
        // band.
        std::memset(static_cast<uint8_t*>(target_->pixels) + rows.first * target_->pitch, 0,
                    static_cast<size_t>(target_->pitch) * (rows.end - rows.first));
    }
}

void SdlFrame::scribble() {
    auto* pixels = static_cast<uint32_t*>(target_->pixels);
    // Walks the target as one gapless array, which needs a pitch of exactly frameWidth times 4.
    // The multiplier is odd, so no two pixels get the same value, and the noise is the same on
    // each call.
    for (int32_t i = 0; i < frameWidth * frameHeight; ++i) {
        pixels[i] = (i + 12345u) * 2654435761u;
    }
}

void SdlFrame::draw(Blit blit, Clear clear, ClearedRows rows) {
    if (rows == ClearedRows::all) {
        clearRows(clear, {0, frameHeight});
    } else {
        for (const Rows& band : uncovered_) {
            clearRows(clear, band);
        }
    }
    for (const Call& call : calls_) {
        if (call.keyed != nullptr) {
            SDL_Rect at{call.x, call.y, 0, 0};  // SDL clips it in place
            SDL_BlitSurface(blit == Blit::keyed ? call.keyed : call.encoded, nullptr, target_, &at);
        } else {
            // The game's shot: the 13-pixel disc of radius 2.
            const int x = call.x;
            const int y = call.y;
            const SDL_Rect disc[] = {{x, y - 2, 1, 1},
                                     {x - 1, y - 1, 3, 1},
                                     {x - 2, y, 5, 1},
                                     {x - 1, y + 1, 3, 1},
                                     {x, y + 2, 1, 1}};
            // SDL clips each strip to the target and writes the colour without blending, so a shot
            // at the edge is simply cut off.
            SDL_FillRects(target_, disc, 5, call.colour);
        }
    }
}

const uint32_t* SdlFrame::pixels() const {
    return static_cast<const uint32_t*>(target_->pixels);
}

}  // namespace tarblaze
