// What it implements: the page's door to the FrameBuffer, which it puts on the canvas as
// it is while the strip stands (web/browser_game.h). What it does not: the drawing.

#include <emscripten/emscripten.h>

#include <cstdint>

#include "video/renderer.h"

extern "C" {

// The playfield's pixels, in the canvas's byte order, complete: a cleared row gets its
// background here.
EMSCRIPTEN_KEEPALIVE const uint32_t* tb_frame() {
    return tarblaze::frameBufferPixels();
}

}  // extern "C"
