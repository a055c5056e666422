#pragma once
// Artwork of the executable's own resources: the help dialog's poster, the
// congratulation picture of the name entry, and the program icon.

#include <vector>

#include "canvas.h"

namespace assetgen {

Canvas poster();           // 228 by 282
Canvas congratulations();  // 265 by 120
// The program icon drawn at size by size pixels; magenta is transparent.
Canvas iconImage(int size);
// The icon's images, 48, 32 and 16 pixels square.
std::vector<Canvas> iconImages();

}  // namespace assetgen
