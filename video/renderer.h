#pragma once
// The software renderer: one window-less 32-bit FrameBuffer (0xAARRGGBB, rows top
// to bottom, no gap between rows; in a canvas's byte order where the program links that
// layout, video/pixel_layout.h) and the few drawing operations the game uses.
// Everything here runs on the game thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tarblaze {

inline constexpr uint32_t backgroundColour = 0xFF000000;
// A pixel whose low 24 bits equal this is transparent, whatever its top byte.
inline constexpr uint32_t transparentColour = 0x00FF00FF;
// The FrameBuffer and every Image are refused above this many pixels a side, so no
// picture header can make the renderer allocate without bound.
inline constexpr int32_t maxPictureSide = 4096;
// The largest bitmap file worth reading: the biggest Image at 32 bits a pixel, with room
// to spare for the headers.
inline constexpr size_t maxBitmapFileBytes = size_t{maxPictureSide} * maxPictureSide * 4 + 65536;

struct Image;  // opaque to the game

// Creates the FrameBuffer (every pixel backgroundColour); a size below 1 or above
// maxPictureSide creates nothing. A second call replaces the first FrameBuffer.
void setupFrameBuffer(int32_t width, int32_t height);
// Address of pixel (0, 0), or null while there is no FrameBuffer. A clear writes its
// background lazily and this call completes it, so a reader calls it after the drawing.
uint32_t* frameBufferPixels();
int32_t frameBufferWidth();
int32_t frameBufferHeight();
void clearFrameBuffer();

// A new Image with every pixel 0xFFFF00FF, or null for a size below 1 or above
// maxPictureSide, or when there is no FrameBuffer.
Image* createImage(int32_t width, int32_t height);
void releaseImage(Image* image);  // null accepted

// Fills the image from a bitmap file; false for a file that could not be read whole
// or is of a kind the loader does not take (the rows read so far stay).
bool loadBitmap(const char* path, Image* image);
// The same from bytes already in memory.
bool decodeBitmap(std::span<const uint8_t> file, Image* image);

// Draws the whole image with its top-left corner at (x, y) rounded half away from
// zero, skipping transparent pixels and clearing the top byte of the others (in a
// canvas's byte order: setting it, opaque).
void drawImage(const Image* image, float x, float y);
// Sets the pixels of a filled disc to colour, all 32 bits unchanged (in a canvas's byte
// order: its bytes in that order): every pixel whose distance from the rounded centre is
// at most radius.
void fillCircle(float x, float y, float radius, uint32_t colour);

struct ImageRelease {
    void operator()(Image* image) const { releaseImage(image); }
};
using OwnedImage = std::unique_ptr<Image, ImageRelease>;

}  // namespace tarblaze
