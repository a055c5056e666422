#pragma once
// The native game's window: the window picture shown through an SDL renderer from a
// streaming texture, at a whole-number scale with nearest-neighbour pixels, letterboxed
// when the window is resized or fullscreen, sharp on high-DPI displays. Presents with
// vsync where the renderer offers it.

#include <cstdint>
#include <optional>

#include "app/settings_text.h"

#include "ui/pixel_canvas.h"

namespace tarblaze {

struct WindowOptions {
    // 0: the largest that fits the display's usable area; a larger one is brought down
    // to that, with a line on standard error.
    int32_t scale = 0;
    bool fullscreen = false;
    // The window as the player left it last time, in place of the scale's size and the
    // middle of the display; brought within the display's usable area. The size is the
    // inside's, the position the top left corner of the frame the desktop draws around it.
    std::optional<WindowSize> size;
    std::optional<WindowPosition> position;
};

// Opens the window for pictures of that size, wholly on the display with its frame, with
// the game's icon and the window class "tarblaze" of its desktop entry. False (the reason
// on standard error) when there is no display or no renderer. SDL's offscreen and dummy
// drivers, which it falls back to without a display, count as none unless they were
// asked for by name (SDL_VIDEODRIVER).
bool openGameWindow(int32_t pictureWidth, int32_t pictureHeight, const WindowOptions& options);
void closeGameWindow();

// Shows the picture, the size the window was opened for.
void presentPicture(const PixelCanvas& picture);

// The window at picture size times scale (remembered in fullscreen, applied on leaving),
// moved where needed to stay wholly on the display. A scale too big for the display's
// usable area is brought down to the largest that fits; returns the scale it took.
int32_t setWindowScale(int32_t scale);
int32_t windowScale();
void setFullscreen(bool fullscreen);
bool isFullscreen();
// The window's size and position as WindowOptions takes them, the position where the
// desktop tells it; nothing in fullscreen, maximised or minimised.
struct WindowedPlace {
    WindowSize size;
    std::optional<WindowPosition> position;
    bool operator==(const WindowedPlace&) const = default;
};
std::optional<WindowedPlace> windowedPlace();
// SDL's id of the window, to tell its events from others'.
uint32_t gameWindowId();

}  // namespace tarblaze
