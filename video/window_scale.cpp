#include "video/window_scale.h"

#include <algorithm>

namespace tarblaze {

int32_t defaultScale(int32_t displayHeight, int32_t pictureHeight) {
    if (pictureHeight < 1) {
        return 1;
    }
    const int64_t usable = int64_t{std::max(displayHeight, 0)} * 85 / 100;
    return static_cast<int32_t>(std::max<int64_t>(usable / pictureHeight, 1));
}

ScreenRect letterbox(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth,
                     int32_t pictureHeight) {
    if (outputWidth < 1 || outputHeight < 1 || pictureWidth < 1 || pictureHeight < 1) {
        return {0, 0, std::max(outputWidth, 0), std::max(outputHeight, 0)};
    }
    const int32_t scale = std::min(outputWidth / pictureWidth, outputHeight / pictureHeight);
    int64_t width = int64_t{pictureWidth} * scale;
    int64_t height = int64_t{pictureHeight} * scale;
    if (scale == 0) {
        // The side that is short for the picture decides; the other follows its shape.
        if (int64_t{outputWidth} * pictureHeight <= int64_t{outputHeight} * pictureWidth) {
            width = outputWidth;
            height = std::max<int64_t>(int64_t{outputWidth} * pictureHeight / pictureWidth, 1);
        } else {
            height = outputHeight;
            width = std::max<int64_t>(int64_t{outputHeight} * pictureWidth / pictureHeight, 1);
        }
    }
    return {static_cast<int32_t>((outputWidth - width) / 2),
            static_cast<int32_t>((outputHeight - height) / 2), static_cast<int32_t>(width),
            static_cast<int32_t>(height)};
}

}  // namespace tarblaze
