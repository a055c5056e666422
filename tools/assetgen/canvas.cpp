/*
 * Draws filled shapes into an RGB picture and scales or thickens one-bit masks, pixel by pixel.
 * Shapes test pixel centres and write through the bounds-checked set, so whatever hangs over an
 * edge is cut off. Magenta means no paint when one canvas is laid on another. Mask operations read
 * the source and write a new mask, so they can be chained and never feed on their own output.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
uint8_t clampByte(double v) {
    // Rounding first turns 254.6 into 255. The clamp must come before the cast, which would wrap
    // 300 to 44.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
            clampByte(a.b + (b.b - a.b) * t)};
}

Rgb shade(Rgb c, double factor) {
    return {clampByte(c.r * factor), clampByte(c.g * factor), clampByte(c.b * factor)};
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(width * height, fill) {}

void Canvas::fillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            set(i, j, c);
        }
    }
}

void Canvas::fillRoundRect(int x, int y, int w, int h, int radius, Rgb c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            // Distance from the pixel's centre to the inner rectangle left after taking the radius
            // off each side, 0 inside it. With x = y = 0 and radius 4, pixel (0, 0) has 3.5 both
            // ways: 24.5 is over 16, so it stays out. Pixel (1, 1) has 2.5 both ways: 12.5, so it
            // is filled.
            const double dx = std::max({x + radius - (i + 0.5), (i + 0.5) - (x + w - radius), 0.0});
            const double dy = std::max({y + radius - (j + 0.5), (j + 0.5) - (y + h - radius), 0.0});
            if (dx * dx + dy * dy <= radius * radius) {
                set(i, j, c);
            }
        }
    }
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgb c) {
    // The casts drop fractions, so the box is a pixel larger on each side and the test inside
    // decides.
    for (int j = static_cast<int>(cy - ry) - 1; j <= static_cast<int>(cy + ry) + 1; ++j) {
        for (int i = static_cast<int>(cx - rx) - 1; i <= static_cast<int>(cx + rx) + 1; ++i) {
            const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) {
                set(i, j, c);
            }
        }
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, double thickness, Rgb c) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Discs half a pixel apart leave no gaps. At least one step keeps s / steps defined when both
    // ends coincide.
    const int steps = std::max(1, static_cast<int>(length * 2));
    for (int s = 0; s <= steps; ++s) {
        const double t = static_cast<double>(s) / steps;
        fillEllipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness / 2, thickness / 2, c);
    }
}

void Canvas::paste(const Canvas& other, int x, int y) {
    for (int j = 0; j < other.height(); ++j) {
        for (int i = 0; i < other.width(); ++i) {
            if (other.at(i, j) != magenta) {
                set(x + i, y + j, other.at(i, j));
            }
        }
    }
}

Mask Mask::smoothDouble() const {
    Mask out(width_ * 2, height_ * 2);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Neighbours: a above, b right, c left, d below. Outside the mask they read as clear.
            const bool p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y),
                       d = at(x, y + 1);
            bool e0 = p, e1 = p, e2 = p, e3 = p;
            // A quarter takes the value of its two adjacent sides when they agree and the other
            // sides differ from them. With a and c set and b and d clear, a clear pixel gains its
            // top left quarter and a set one loses its bottom right.
            if (c == a && c != d && a != b)
                e0 = a;
            if (a == b && a != c && b != d)
                e1 = b;
            if (d == c && d != b && c != a)
                e2 = c;
            if (b == d && b != a && d != c)
                e3 = d;
            if (e0)
                out.set(2 * x, 2 * y);
            if (e1)
                out.set(2 * x + 1, 2 * y);
            if (e2)
                out.set(2 * x, 2 * y + 1);
            if (e3)
                out.set(2 * x + 1, 2 * y + 1);
        }
    }
    return out;
}

Mask Mask::smoothTriple() const {
    Mask out(width_ * 3, height_ * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const bool A = at(x - 1, y - 1), B = at(x, y - 1), C = at(x + 1, y - 1);
            const bool D = at(x - 1, y), E = at(x, y), F = at(x + 1, y);
            const bool G = at(x - 1, y + 1), H = at(x, y + 1), I = at(x + 1, y + 1);
            bool e[9];
            for (bool& v : e)
                v = E;
            // Opposite sides must differ both ways, which marks a diagonal. Straight edges, thin
            // strokes and flat areas keep the plain value E in all nine cells. The centre, e[4],
            // is never changed.
            if (B != H && D != F) {
                e[0] = D == B ? D : E;
                e[1] = (D == B && E != C) || (B == F && E != A) ? B : E;
                e[2] = B == F ? F : E;
                e[3] = (D == B && E != G) || (D == H && E != A) ? D : E;
                e[5] = (B == F && E != I) || (H == F && E != C) ? F : E;
                e[6] = D == H ? D : E;
                e[7] = (D == H && E != I) || (H == F && E != G) ? H : E;
                e[8] = H == F ? F : E;
            }
            for (int i = 0; i < 9; ++i) {
                if (e[i])
                    out.set(3 * x + i % 3, 3 * y + i / 3);
            }
        }
    }
    return out;
}

Mask Mask::grown(int radius) const {
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!at(x, y)) {
                continue;
            }
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The added radius rounds the pen out: for radius 2 the limit is 6, so (2, 1)
                    // at 5 is in and (2, 2) at 8 is out. Radius 0 copies the shape.
                    if (dx * dx + dy * dy <= radius * radius + radius) {
                        out.set(x + dx, y + dy);
                    }
                }
            }
        }
    }
    return out;
}

uint64_t Noise::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double hashNoise(uint32_t x, uint32_t y, uint32_t seed) {
    // A fresh generator per point makes the value independent of call order. The three inputs keep
    // separate bits while seed is below 65536 and y and x are below 2^24.
    Noise n((uint64_t{x} << 40) ^ (uint64_t{y} << 16) ^ seed);
    return n.uniform();
}

}  // namespace assetgen
