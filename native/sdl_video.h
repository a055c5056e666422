#pragma once
// The native game's window: the window picture shown through an SDL renderer from a
// streaming texture, at a whole-number scale with nearest-neighbour pixels, letterboxed
// when the window is resized or fullscreen, sharp on high-DPI displays. Presents with
// vsync where the renderer offers it.

#include <cstdint>

#include "ui/pixel_canvas.h"

namespace tarblaze {

struct WindowOptions {
    int32_t scale = 0;  // 0: the largest that fits 85% of the display's height
    bool fullscreen = false;
};

// Opens the window for pictures of that size; false (SDL's reason on standard error)
// when there is no display or no renderer.
bool openGameWindow(int32_t pictureWidth, int32_t pictureHeight, const WindowOptions& options);
void closeGameWindow();

// Shows the picture, the size the window was opened for.
void presentPicture(const PixelCanvas& picture);

// The window at picture size times scale (remembered in fullscreen, applied on leaving).
void setWindowScale(int32_t scale);
int32_t windowScale();
void setFullscreen(bool fullscreen);
bool isFullscreen();
// SDL's id of the window, to tell its events from others'.
uint32_t gameWindowId();

}  // namespace tarblaze
