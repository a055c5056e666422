#pragma once
// The window's icon, the desktop's way to tell the game's window from others': the
// picture of the Windows game's icon file, built into the native game too.

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Window;

namespace tarblaze {

struct IconPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom
};

// The largest picture of an icon file that the game can read (8-bit palette or 32-bit
// pictures); empty when it holds none.
IconPicture largestIconPicture(std::span<const uint8_t> iconFile);

// Gives the window the built-in icon.
void setWindowIcon(SDL_Window* window);

}  // namespace tarblaze
