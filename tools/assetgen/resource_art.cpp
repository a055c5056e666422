/*
 * Paints the help poster, the congratulation picture and the program icon, combining per-pixel
 * formulas with canvas shapes and rendered lettering. The poster is built from back to front: sky,
 * stars, road, glow, car, lettering and finally the frame, with the glow blending into pixels
 * already painted. The icon is described on a 48-unit grid and drawn afresh for each size.
 */
#include "resource_art.h"

#include <algorithm>
#include <cmath>

#include "font.h"
#include "pictures.h"

namespace assetgen {

namespace {

void pasteCentred(Canvas& target, const Canvas& picture, int y) {
    target.paste(picture, (target.width() - picture.width()) / 2, y);
}

}  // namespace

Canvas poster() {
    constexpr int w = 228, h = 282;
    Canvas art(w, h, Rgb{});
    for (int y = 0; y < h; ++y) {
        const Rgb sky = mix(Rgb{8, 16, 64}, Rgb{40, 90, 200}, static_cast<double>(y) / h);
        art.fillRect(0, y, w, 1, sky);
    }
    // Stars may land as low as row 129, but the road loop repaints full rows from the horizon at
    // 118 downwards, so only those above it remain.
    Noise stars(42);
    for (int i = 0; i < 40; ++i) {
        const int x = static_cast<int>(stars.uniform() * w),
                  y = static_cast<int>(stars.uniform() * 130);
        art.set(x, y, mix(Rgb{140, 170, 255}, Rgb{255, 255, 255}, stars.uniform()));
    }
    // The road runs from the horizon down to the bottom edge.
    constexpr int horizon = 118;
    for (int y = horizon; y < h; ++y) {
        const double t = static_cast<double>(y - horizon) / (h - horizon);
        // The road widens evenly from 8 pixels either side of the centre to almost 112 at the
        // bottom edge, just short of the picture's half width of 114.
        const double half = 8 + 104 * t, cx = w / 2.0;
        // Depth is the reciprocal of the height below the horizon, so stripes of equal depth grow
        // towards the viewer. From depth 3 to 2 takes about 27 rows, from 2 to 1 about 82. The
        // 0.08 prevents a division by zero at the horizon, where depth is 12.5.
        const double depth = 1.0 / (t + 0.08);
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5 - cx) / half;  // -1 .. 1 across the road
            Rgb c;
            if (std::abs(u) > 1.0) {
                c = shade(Rgb{30, 70, 150}, 0.7 + 0.3 * t);  // the land beside it
            } else if (std::abs(u) > 0.9) {
                // Each kerb colour covers one unit of depth. The centre line below uses half a
                // unit of paint and half a unit of gap.
                c = std::fmod(depth, 2.0) < 1.0 ? Rgb{220, 40, 40} : Rgb{240, 240, 240};
            } else if (std::abs(u) < 0.04 && std::fmod(depth, 1.0) < 0.5) {
                c = Rgb{250, 250, 230};
            } else {
                c = shade(Rgb{70, 76, 96}, 0.6 + 0.4 * t);
            }
            art.set(x, y, c);
        }
    }
    // A glow on the horizon, where the road disappears.
    for (int y = horizon - 12; y < horizon + 4; ++y) {
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot((x - w / 2.0) / 70.0, (y - horizon) / 8.0);
            if (d < 1.0) {
                // Blends with the pixel already there, strongest (0.8) at the centre and fading to
                // nothing at d = 1. It therefore has to follow sky and road, and come before the
                // car.
                art.set(x, y, mix(art.at(x, y), Rgb{255, 190, 80}, (1.0 - d) * 0.8));
            }
        }
    }
    pasteCentred(art, playerCar(), 196);

    Lettering title;
    title.scaleSteps = {2, 2};
    title.outline = 2;
    title.top = {255, 246, 120};
    title.bottom = {240, 70, 20};
    title.edge = {20, 6, 0};
    pasteCentred(art, renderText("TARBLAZE", title), 16);

    Lettering slogan;
    slogan.scaleSteps = {2};
    slogan.outline = 2;
    slogan.top = {255, 255, 255};
    slogan.bottom = {190, 220, 255};
    slogan.edge = {6, 14, 50};
    pasteCentred(art, renderText("Blaze the road!", slogan), 70);

    // A double frame round the edge.
    for (int inset : {3, 4, 7}) {
        const Rgb c = inset == 7 ? Rgb{250, 250, 255} : Rgb{130, 180, 255};
        art.fillRect(inset, inset, w - 2 * inset, 1, c);
        art.fillRect(inset, h - 1 - inset, w - 2 * inset, 1, c);
        art.fillRect(inset, inset, 1, h - 2 * inset, c);
        art.fillRect(w - 1 - inset, inset, 1, h - 2 * inset, c);
    }
    return art;
}

Canvas congratulations() {
    constexpr int w = 265, h = 120;
    const Rgb cyan{0, 255, 255}, black{0, 0, 0};
    Canvas art(w, h, cyan);
    Lettering style;
    style.scaleSteps = {2};
    // Without an outline and with the same colour at top and bottom, the letters are plain black
    // on cyan.
    style.outline = 0;
    style.top = black;
    style.bottom = black;
    style.pitch = Pitch::fixed;
    pasteCentred(art, renderText("Congratulations!", style), 28);
    pasteCentred(art, renderText("Highest score yet!", style), 66);
    return art;
}

Canvas iconImage(int size) {
    // Scale from the 48-unit design to pixels: 1 for size 48, one third for size 16.
    const double s = size / 48.0;
    Canvas icon(size, size, magenta);
    // A flame licking up behind a blue car, on a dark disc.
    icon.fillEllipse(24 * s, 24 * s, 23.5 * s, 23.5 * s, Rgb{16, 24, 70});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres are turned back into design units, with u measured from the vertical
            // axis, so the flame has the same shape at each size.
            const double u = (x + 0.5) / s - 24, v = (y + 0.5) / s;
            const double width =
                15 * std::sin(std::clamp((v - 4) / 44, 0.0, 1.0) * 3.1416) + 2 * std::sin(v * 0.7);
            // Testing for magenta keeps the flame inside the disc. Where width is zero or negative
            // no pixel passes, so the division below cannot be by zero.
            if (icon.at(x, y) != magenta && std::abs(u) < width && v > 4) {
                const double t = std::abs(u) / width;
                icon.set(x, y, mix(Rgb{255, 230, 60}, Rgb{230, 50, 10}, t));
            }
        }
    }
    icon.fillRoundRect(static_cast<int>(16 * s), static_cast<int>(12 * s),
                       std::max(4, static_cast<int>(16 * s)), std::max(8, static_cast<int>(30 * s)),
                       std::max(1, static_cast<int>(5 * s)), Rgb{30, 104, 226});
    icon.fillRect(static_cast<int>(18 * s), static_cast<int>(18 * s),
                  std::max(2, static_cast<int>(12 * s)), std::max(1, static_cast<int>(5 * s)),
                  Rgb{20, 28, 44});
    // The minimum sizes keep details from vanishing when scaled down: at size 16 the stripe would
    // be 0.67 pixels, cut to 0, and is held at 1.
    icon.fillRect(static_cast<int>(23 * s), static_cast<int>(12 * s),
                  std::max(1, static_cast<int>(2 * s)), std::max(8, static_cast<int>(30 * s)),
                  Rgb{240, 240, 250});
    return icon;
}

std::vector<Canvas> iconImages() {
    return {iconImage(48), iconImage(32), iconImage(16)};
}

}  // namespace assetgen
