#include <algorithm>
#include <cmath>

#include "video/frame_buffer.h"
#include "video/pixel_layout.h"
#include "video/pixel_ops.h"
#include "video/pixel_position.h"
#include "video/renderer.h"

namespace tarblaze {

void fillCircle(float x, float y, float radius, uint32_t colour) {
    uint32_t* const target = frameBufferTarget();
    if (!(radius > 0) || target == nullptr) {
        return;
    }
    const int64_t width = frameBufferWidth();
    const uint32_t pixel = framePixel(colour);
    const int64_t centreX = pixelPosition(x);
    const int64_t centreY = pixelPosition(y);
    // Any radius beyond this already covers every FrameBuffer from anywhere it can be seen.
    const double reach = std::min<double>(radius, 4e9);
    const auto rows = static_cast<int64_t>(reach);
    const int64_t firstRow = std::max<int64_t>(centreY - rows, 0);
    const int64_t lastRow = std::min<int64_t>(centreY + rows, frameBufferHeight() - 1);
    settleRows(firstRow, lastRow + 1);
    // Pixel (dx, dy) from the centre is in the disc when dx * dx + dy * dy <= radius^2,
    // which for radius 2 gives the game's 13-pixel shot.
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const double dy = static_cast<double>(row - centreY);
        const auto halfSpan =
            static_cast<int64_t>(std::sqrt(std::max(0.0, reach * reach - dy * dy)));
        const int64_t first = std::max<int64_t>(centreX - halfSpan, 0);
        const int64_t last = std::min<int64_t>(centreX + halfSpan, width - 1);
        if (first <= last) {
            fillPixels(target + row * width + first, static_cast<size_t>(last - first + 1), pixel);
        }
    }
}

}  // namespace tarblaze
