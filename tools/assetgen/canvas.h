#pragma once
// An RGB picture in memory with the few drawing primitives the artwork needs.
// Rows run top to bottom here; the file writers turn them bottom-up.

#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb magenta{255, 0, 255};

// Linear blend a..b by t in [0, 1]. Never lands on magenta unless an end is magenta.
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);

class Canvas {
  public:
    Canvas(int width, int height, Rgb fill);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[y * width_ + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void set(int x, int y, Rgb c) {
        if (contains(x, y)) {
            pixels_[y * width_ + x] = c;
        }
    }

    void fillRect(int x, int y, int w, int h, Rgb c);
    // Rectangle whose corners are rounded off with the given radius.
    void fillRoundRect(int x, int y, int w, int h, int radius, Rgb c);
    void fillEllipse(double cx, double cy, double rx, double ry, Rgb c);
    void line(double x0, double y0, double x1, double y1, double thickness, Rgb c);
    // Pastes another canvas, leaving out its magenta pixels.
    void paste(const Canvas& other, int x, int y);

  private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

// A one-bit picture: the shape of lettering, before it is coloured and outlined.
class Mask {
  public:
    Mask(int width, int height) : width_(width), height_(height), bits_(width * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[y * width_ + x];
    }
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            bits_[y * width_ + x] = 1;
        }
    }

    // Doubles the size, rounding diagonal stair steps off (the EPX rule), so
    // scaled-up pixel lettering keeps smooth slopes.
    Mask smoothDouble() const;
    // The same for three times the size (the 3x form of that rule).
    Mask smoothTriple() const;
    // Grows the shape by a round pen of the given radius.
    Mask grown(int radius) const;

  private:
    int width_, height_;
    std::vector<uint8_t> bits_;
};

// Small deterministic generator, so every run of the generator writes the same bytes.
class Noise {
  public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform() {
        return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
    }                                                         // [0, 1)
    double signedUniform() { return uniform() * 2.0 - 1.0; }  // [-1, 1)

  private:
    uint64_t state_;
};

// A fixed value in [0, 1) for a grid point, for textures that must repeat exactly.
double hashNoise(uint32_t x, uint32_t y, uint32_t seed);

}  // namespace assetgen
