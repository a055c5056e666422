/*
 * Draws the road, cars, explosions, health pack and message overlays in code, each function
 * returning a finished Canvas. Shapes are laid down from back to front, so the order of the calls
 * decides what stays visible. Sprites and overlays start out filled with magenta, which marks the
 * transparent pixels, while the road and the health pack cover their whole canvas. Random detail
 * comes from noise with fixed seeds, and the lettering goes through renderText() and is stacked by
 * passing each word's bottom edge on to the next.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "font.h"

namespace assetgen {

namespace {

constexpr int roadWidth = 256, screenHeight = 513;
// The game window shows the leftmost 250 columns; lettering is centred on them.
constexpr int visibleWidth = 250;
constexpr double pi = 3.14159265358979323846;

// Texture rows repeat every 512, so the last row of the picture equals the first.
constexpr uint32_t roadPeriod = 512;

// Varies the brightness of one pixel around its base colour; amount sets how strongly. The row is
// wrapped before the noise is looked up, so row 512 gets the same grain as row 0. Callers give
// each material its own seed to keep the patterns from lining up.
Rgb grain(Rgb base, int x, int y, uint32_t seed, double amount) {
    const double n = hashNoise(x, static_cast<uint32_t>(y) % roadPeriod, seed) - 0.5;
    return shade(base, 1.0 + n * amount);
}

}  // namespace

Canvas roadPicture() {
    Canvas road(roadWidth, screenHeight, Rgb{});
    const Rgb asphalt{74, 76, 82}, grass{52, 128, 44}, kerbRed{200, 40, 32},
        kerbWhite{236, 236, 230}, paint{232, 232, 220};
    for (int y = 0; y < screenHeight; ++y) {
        // Both patterns must fit a whole number of times into 512 rows or the scrolling road would
        // show a break. Kerb colours repeat every 32 rows (16 red, 16 white) and lane dashes every
        // 64 (30 painted, 34 bare), so they do.
        const int row = y % roadPeriod;
        const bool kerbIsRed = (row / 16) % 2 == 0;
        const bool dash = row % 64 < 30;
        for (int x = 0; x < roadWidth; ++x) {
            Rgb c = grain(asphalt, x, y, 1, 0.22);
            // Worn, darker wheel tracks in the middle of each lane.
            for (int lane : {48, 125, 202}) {
                const double d = std::abs(x - lane) - 18.0;
                if (std::abs(d) < 5) {
                    c = shade(c, 0.9 + 0.02 * std::abs(d));
                }
            }
            // The first match wins, so the tests run from the outside in: the kerb test x <= 6
            // would also take the grass columns if it came first. Grass, kerb and edge lines
            // mirror each other within the 250 visible columns, column 3 matching column 246. The
            // columns beyond those are grass.
            if (x <= 2 || x >= 247) {
                c = grain(grass, x, y, 2, 0.5);
            } else if (x <= 6 || x >= 243) {
                c = grain(kerbIsRed ? kerbRed : kerbWhite, x, y, 3, 0.08);
            } else if (x == 9 || x == 10 || x == 239 || x == 240) {
                c = grain(paint, x, y, 4, 0.1);
            } else if (dash && ((x >= 86 && x <= 88) || (x >= 162 && x <= 164))) {
                c = grain(paint, x, y, 5, 0.1);
            }
            road.set(x, y, c);
        }
    }
    return road;
}

// The tyres go first so that the body covers their inner parts, and the shading is done before
// stripes and glass are added.
Canvas playerCar() {
    Canvas car(30, 56, magenta);
    const Rgb tyre{28, 28, 30}, body{30, 104, 226}, dark{16, 52, 130}, light{120, 178, 255},
        stripe{244, 244, 250}, glass{22, 30, 48}, glassShine{90, 120, 160};
    // Tyres stick out a little on both sides.
    car.fillRoundRect(1, 9, 5, 11, 2, tyre);
    car.fillRoundRect(24, 9, 5, 11, 2, tyre);
    car.fillRoundRect(0, 37, 6, 13, 2, tyre);
    car.fillRoundRect(24, 37, 6, 13, 2, tyre);
    // Body: a narrow nose widening to the cabin and the rear.
    car.fillRoundRect(8, 0, 14, 14, 6, body);
    car.fillRoundRect(4, 6, 22, 48, 6, body);
    // Light from the left: a highlight down the left flank, shadow down the right.
    for (int y = 0; y < 56; ++y) {
        // Finds the outermost pixels of exactly the body colour in this row, so the light follows
        // the rounded outline without a list of coordinates. It has to run while the body is still
        // one plain colour, and it passes over the tyres. Rows without body, such as the last two,
        // keep left at -1 and are skipped.
        int left = -1, right = -1;
        for (int x = 0; x < 30; ++x) {
            if (car.at(x, y) == body) {
                right = x;
                left = left < 0 ? x : left;
            }
        }
        if (left >= 0) {
            car.set(left, y, light);
            car.set(right, y, dark);
        }
    }
    // The stripes run the whole length at first. The glass then covers them, and the roof, which
    // would hide them too, gets them again in a darker shade.
    car.fillRect(12, 0, 2, 54, stripe);
    car.fillRect(16, 0, 2, 54, stripe);
    // Windscreen, roof and rear window.
    car.fillRoundRect(7, 17, 16, 8, 2, glass);
    car.line(9, 19, 13, 19, 1, glassShine);
    car.fillRoundRect(8, 25, 14, 10, 2, shade(body, 0.85));
    car.fillRect(12, 25, 2, 10, shade(stripe, 0.85));
    car.fillRect(16, 25, 2, 10, shade(stripe, 0.85));
    car.fillRoundRect(8, 35, 14, 5, 1, glass);
    // Headlights, and a spoiler across the tail.
    car.fillRect(9, 1, 2, 2, Rgb{255, 240, 150});
    car.fillRect(19, 1, 2, 2, Rgb{255, 240, 150});
    car.fillRect(3, 50, 24, 4, dark);
    // A light top row over the dark bar gives the spoiler a raised edge.
    car.fillRect(3, 50, 24, 1, light);
    car.fillRect(6, 54, 3, 2, Rgb{60, 60, 64});
    car.fillRect(21, 54, 3, 2, Rgb{60, 60, 64});
    return car;
}

// The cars face down the picture, so the headlights are in the bottom rows and the tail lights or
// the rear at the top. As on the player's car, light falls from the left. A look other than 0 or 1
// gives the van.
Canvas enemyCar(int look) {
    Canvas car(32, 30, magenta);
    const Rgb tyre{26, 26, 28}, glass{24, 28, 40}, head{255, 244, 170}, tail{120, 0, 0};
    switch (look) {
        case 0: {  // red saloon
            const Rgb body{208, 36, 36}, dark{120, 16, 16}, light{255, 120, 110};
            car.fillRoundRect(3, 3, 5, 8, 2, tyre);
            car.fillRoundRect(24, 3, 5, 8, 2, tyre);
            car.fillRoundRect(3, 19, 5, 8, 2, tyre);
            car.fillRoundRect(24, 19, 5, 8, 2, tyre);
            car.fillRoundRect(6, 0, 20, 30, 5, body);
            // The strips stop four rows short of both ends, which keeps them off the rounded
            // corners, where they would paint outside the body.
            car.fillRect(6, 4, 1, 22, light);
            car.fillRect(25, 4, 1, 22, dark);
            car.fillRoundRect(9, 5, 14, 4, 1, glass);             // rear window
            car.fillRoundRect(9, 9, 14, 8, 2, shade(body, 0.8));  // roof
            car.fillRoundRect(8, 17, 16, 6, 2, glass);  // windscreen, facing down the road
            car.fillRect(8, 0, 4, 2, tail);
            car.fillRect(20, 0, 4, 2, tail);
            car.fillRect(8, 28, 4, 2, head);
            car.fillRect(20, 28, 4, 2, head);
            break;
        }
        case 1: {  // green buggy: open cockpit, roll bar, big bare wheels
            const Rgb body{60, 190, 70}, dark{24, 100, 30}, bar{200, 200, 210};
            // The wheels end at column 7 and begin again at column 24, exactly where the body from
            // 8 to 23 stops, so they stay uncovered. The roll bar reaches two columns past the
            // body on both sides.
            car.fillRoundRect(0, 1, 8, 10, 3, tyre);
            car.fillRoundRect(24, 1, 8, 10, 3, tyre);
            car.fillRoundRect(1, 19, 7, 10, 3, tyre);
            car.fillRoundRect(24, 19, 7, 10, 3, tyre);
            for (int y : {3, 6, 9}) {
                car.fillRect(1, y, 6, 1, Rgb{60, 60, 60});
                car.fillRect(25, y, 6, 1, Rgb{60, 60, 60});
            }
            car.fillRoundRect(8, 2, 16, 26, 4, body);
            car.fillRect(8, 5, 2, 20, dark);
            car.fillRect(22, 5, 2, 20, dark);
            car.fillRect(6, 8, 20, 2, bar);                        // roll bar
            car.fillRoundRect(11, 10, 10, 9, 3, Rgb{30, 40, 30});  // cockpit
            car.fillEllipse(16, 13.5, 3, 3, Rgb{250, 210, 40});    // driver's helmet
            car.fillRect(10, 22, 12, 2, dark);                     // bonnet vents
            car.fillRect(10, 26, 3, 2, head);
            car.fillRect(19, 26, 3, 2, head);
            break;
        }
        default: {  // purple van: boxy, roof rack
            const Rgb body{138, 62, 196}, dark{70, 26, 110}, light{200, 150, 240}, rack{40, 40, 46};
            car.fillRect(3, 4, 4, 7, tyre);
            car.fillRect(25, 4, 4, 7, tyre);
            car.fillRect(3, 20, 4, 7, tyre);
            car.fillRect(25, 20, 4, 7, tyre);
            car.fillRoundRect(5, 0, 22, 30, 2, body);
            car.fillRect(5, 1, 1, 28, light);
            car.fillRect(26, 1, 1, 28, dark);
            car.fillRect(8, 2, 16, 17, shade(body, 0.82));  // long roof
            // Crossbars fall on rows 4, 8, 12 and 16, all within the roof, and the two rails that
            // follow join their ends.
            for (int y = 4; y < 18; y += 4) {
                car.fillRect(9, y, 14, 1, rack);
            }
            car.fillRect(9, 3, 1, 15, rack);
            car.fillRect(22, 3, 1, 15, rack);
            car.fillRoundRect(7, 20, 18, 5, 1, glass);
            car.fillRect(6, 0, 5, 1, tail);
            car.fillRect(21, 0, 5, 1, tail);
            car.fillRect(7, 27, 5, 2, head);
            car.fillRect(20, 27, 5, 2, head);
            car.fillRect(13, 27, 6, 2, Rgb{90, 90, 96});  // grille
            break;
        }
    }
    return car;
}

// frame must be 0, 1 or 2, since it indexes the size table unchecked. Each frame seeds its own
// generator, and the rim waves draw from it before the sparks do, so changing the number of waves
// also moves the sparks.
Canvas explosionFrame(int frame) {
    static constexpr int sizes[3][2] = {{30, 28}, {50, 46}, {70, 64}};
    const int w = sizes[frame][0], h = sizes[frame][1];
    Canvas picture(w, h, magenta);
    Noise noise(100 + frame);
    // A ragged rim: a few sine waves around the circle.
    double phase[4], amplitude[4];
    for (int i = 0; i < 4; ++i) {
        phase[i] = noise.uniform() * 2 * pi;
        amplitude[i] = 0.05 + 0.06 * noise.uniform();
    }
    const double cx = w / 2.0, cy = h / 2.0;
    // The radius stops one pixel short of the edge. Further down, 0.5 is added to x and y to
    // measure from pixel centres, which keeps the shape symmetrical about the middle.
    const double rx = w / 2.0 - 1, ry = h / 2.0 - 1;
    // Young frames are hot and white in the middle; the last one is mostly fire and smoke.
    const Rgb stops[] = {
        {255, 255, 220}, {255, 226, 60}, {252, 140, 24}, {214, 52, 14}, {110, 40, 26}};
    // Dividing by heat pushes the colours of later frames outwards along the list. Halfway to the
    // rim, leaving flicker aside, frame 0 has t = 2.0 and is orange, while frame 2 has 0.5 / 0.66
    // * 4 = 3.03 and is already dark red.
    const double heat = 1.0 - 0.17 * frame;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const double angle = std::atan2(dy, dx);
            double rim = 0.82;
            for (int i = 0; i < 4; ++i) {
                // The waves make 3, 4, 5 and 6 whole turns around the circle. Whole numbers are
                // needed so that the rim meets itself where atan2 jumps from pi to -pi.
                rim += amplitude[i] * std::sin((i + 3) * angle + phase[i]);
            }
            // Distance measured in units of the ragged rim: 0 is the centre and 1 the edge. Pixels
            // beyond it stay magenta.
            const double d = std::hypot(dx, dy) / rim;
            if (d > 1.0) {
                continue;
            }
            const double flicker = (hashNoise(x, y, 7 + frame) - 0.5) * 0.18;
            const double t = std::clamp(d / heat + flicker, 0.0, 1.0) * 4.0;
            // t can be exactly 4.0 after clamping. Capping i at 3 keeps stops[i + 1] inside the
            // list, and the blend weight of 1 then gives the last colour.
            const int i = std::min(3, static_cast<int>(t));
            picture.set(x, y, mix(stops[i], stops[i + 1], t - i));
        }
    }
    // Sparks flung out past the rim.
    for (int i = 0; i < 4 + 4 * frame; ++i) {
        const double angle = noise.uniform() * 2 * pi, r = 0.75 + 0.22 * noise.uniform();
        const int x = static_cast<int>(cx + std::cos(angle) * rx * r);
        const int y = static_cast<int>(cy + std::sin(angle) * ry * r);
        picture.set(x, y, Rgb{255, 236, 120});
        picture.set(x + 1, y, Rgb{255, 180, 40});
    }
    return picture;
}

Canvas wreck() {
    return Canvas(42, 42, magenta);
}

Canvas healthPack() {
    Canvas pack(25, 25, Rgb{0, 0, 0});
    pack.fillRect(1, 1, 23, 23, Rgb{32, 78, 210});
    pack.fillRect(2, 2, 21, 1, Rgb{100, 150, 250});
    pack.fillRect(2, 2, 1, 21, Rgb{100, 150, 250});
    // Both white bars are painted before the red ones. In any other order the second white bar
    // would cut through the red cross. The red bars are inset by one pixel on each side, leaving a
    // white outline.
    pack.fillRect(8, 3, 9, 19, Rgb{250, 250, 250});
    pack.fillRect(3, 8, 19, 9, Rgb{250, 250, 250});
    pack.fillRect(9, 4, 7, 17, Rgb{220, 24, 24});
    pack.fillRect(4, 9, 17, 7, Rgb{220, 24, 24});
    return pack;
}

namespace {

// Pastes lettering centred on the visible columns with its top at y; returns its bottom.
int centreText(Canvas& screen, std::string_view text, const Lettering& style, int y) {
    const Canvas words = renderText(text, style);
    // Centres on 250 columns rather than the canvas width of 256: a word 100 wide starts at column
    // 75, not 78.
    screen.paste(words, (visibleWidth - words.width()) / 2, y);
    return y + words.height();
}

// Shared look of the large headings. Fields not set here, such as the pitch, keep their defaults,
// and a caller can still adjust the result, as wonOverlay() does with the outline.
Lettering big(Rgb top, Rgb bottom, Rgb edge, std::vector<int> steps) {
    Lettering style;
    style.scaleSteps = std::move(steps);
    style.outline = 3;
    style.top = top;
    style.bottom = bottom;
    style.edge = edge;
    return style;
}

}  // namespace

Canvas gameOverOverlay() {
    Canvas screen(roadWidth, screenHeight, magenta);
    const Lettering style = big({255, 244, 90}, {232, 44, 20}, {34, 4, 0}, {2, 2, 2});
    const int bottom = centreText(screen, "Game", style, 130);
    // Starting 14 rows above the bottom of the first word makes the two lettering boxes overlap
    // and draws the lines together.
    centreText(screen, "Over", style, bottom - 14);
    return screen;
}

Canvas wonOverlay() {
    Canvas screen(roadWidth, screenHeight, magenta);
    const Lettering style = big({255, 255, 170}, {40, 200, 70}, {0, 30, 8}, {2, 2, 2});
    int y = centreText(screen, "You", style, 90);
    y = centreText(screen, "Won!", style, y - 14);
    Lettering cheer = big({255, 255, 255}, {150, 230, 255}, {0, 24, 60}, {2});
    cheer.outline = 2;
    // The cheering lines get six rows of space before them and two between them, y carrying the
    // position from line to line.
    y += 6;
    for (std::string_view line : {"Well driven!", "The road is yours!", "What a blaze!"}) {
        y = centreText(screen, line, cheer, y) + 2;
    }
    return screen;
}

Canvas pauseOverlay() {
    Canvas screen(roadWidth, screenHeight, magenta);
    const Lettering style = big({255, 255, 255}, {110, 190, 255}, {0, 18, 56}, {2, 3});
    const int bottom = centreText(screen, "Game", style, 160);
    centreText(screen, "Paused", style, bottom - 8);
    return screen;
}

}  // namespace assetgen
