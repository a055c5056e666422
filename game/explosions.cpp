/*
 * Keeps the list of explosions and plays each one as three pictures in turn. Adds append at
 * explosionCount, and the draw pass walks that same stretch of the array, ageing as it goes. The
 * frames must be loaded before the first draw, because their width and height centre the picture.
 */
#include "game/explosions.h"

#include "app/asset_list.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/sprite.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {
constexpr int32_t finishedAge = 17;
constexpr int32_t ticksPerFrame = 5;
}  // namespace

void loadExplosionFrames() {
    loadSprite(explosionFrames[0], assets::d0Bmp);
    loadSprite(explosionFrames[1], assets::d1Bmp);
    loadSprite(explosionFrames[2], assets::d2Bmp);
}

void addExplosion(int32_t x, int32_t y) {
    // An add that finds all 101 slots taken drops the whole list, explosions still showing
    // included, and starts again at slot 0.
    if (explosionCount >= explosionCapacity) {
        explosionCount = 0;
    }
    explosions[explosionCount] = Explosion{x, y, 0};
    explosionCount += 1;
}

void addExplosionAtCentre(const Actor& actor) {
    addExplosion(round(actor.x + actor.width / 2.0), round(actor.y + actor.height / 2.0));
}

void drawExplosions() {
    for (int32_t i = 0; i < explosionCount; ++i) {
        Explosion& explosion = explosions[i];
        // A finished explosion stops ageing, so its age cannot overflow.
        if (explosion.age >= finishedAge) {
            continue;
        }
        // Ageing comes before drawing, so an explosion is first drawn at age 1 and last at 16.
        explosion.age += 1;
        if (explosion.age >= finishedAge) {
            continue;
        }
        // Ages 1-4 show the first frame, 5-9 the second, 10-16 the third.
        const int32_t frameIndex = explosion.age / ticksPerFrame;
        // Ages 15 and 16 divide to 3, past the last frame, so they stay on index 2.
        const Actor& frame = explosionFrames[frameIndex < 2 ? frameIndex : 2];
        drawImage(frame.image.get(), static_cast<float>(explosion.x - frame.width / 2.0),
                  static_cast<float>(explosion.y - frame.height / 2.0));
    }
}

}  // namespace tarblaze
