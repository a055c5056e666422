#pragma once
// The drawing rule of drawImage, one pixel at a time: what the fast drawImage is
// checked and measured against.

#include "video/renderer.h"

namespace tarblaze {

void drawImageReference(const Image* image, float x, float y);

}  // namespace tarblaze
