#include "game/health_pack.h"

#include "game/game_state.h"
#include "game/random.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {
constexpr int32_t startY = -30;
constexpr int32_t lowestY = 510;
}  // namespace

void rollHealthPack() {
    // Drawn every tick, whether or not a pack may come, to keep the random sequence.
    const int32_t roll = round(random() * 1000);
    if (roll == 3 && healthPack.state != ActorState::onRoad) {
        healthPack.state = ActorState::onRoad;
        healthPack.y = startY;
        healthPack.x = round(random() * 250);
    }
}

void driftHealthPack() {
    if (healthPack.state != ActorState::onRoad) {
        return;
    }
    if (healthPack.y > lowestY) {
        healthPack.state = ActorState::normal;
    }
    healthPack.y += 1;
}

void drawAndPickUpHealthPack() {
    if (healthPack.state != ActorState::onRoad) {
        return;
    }
    drawImage(healthPack.image.get(), static_cast<float>(healthPack.x),
              static_cast<float>(healthPack.y));
    if (touchesPlayer(healthPack)) {
        healthPack.state = ActorState::normal;
        lives += 1;
        applyDamage(0);  // shows the new lives; health is unchanged
    }
}

}  // namespace tarblaze
