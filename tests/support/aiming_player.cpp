/*
 * Turns the current game state into the keys for one tick. The x to aim for comes from a chosen
 * enemy, or from the player's own place when there is none. If the player's place is dangerous,
 * the nearest safe x replaces it, and the possible steps are then scored against that x. Nothing
 * is kept between calls, so equal states give equal keys.
 */
#include "tests/support/aiming_player.h"

#include <algorithm>
#include <cstdlib>

#include "game/game_state.h"

namespace tarblaze::test {

namespace {

// Both ranges include their ends, so touching counts; a shot is passed as a range of one point.
bool overlaps(int32_t from, int32_t to, int32_t otherFrom, int32_t otherTo) {
    return from <= otherTo && otherFrom <= to;
}

// Would the car at x soon be hit by an enemy shot or rammed by a car (a wreck too)?
bool isSafeAt(int32_t x) {
    for (const Actor& enemy : enemies) {
        const bool carNear = enemy.y + enemy.height >= 340 && enemy.y <= 480;
        // The margin of 3 is inclusive: for x = 100 the span is 97 to 133, so an enemy starting at
        // 134 is clear.
        if (carNear && overlaps(x - 3, x + 33, enemy.x, enemy.x + enemy.width)) {
            return false;
        }
        const bool shotNear = enemy.shotActive && enemy.shotY >= 230 && enemy.shotY <= 480;
        if (shotNear && overlaps(x - 3, x + 33, enemy.shotX, enemy.shotX)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TickInput aimAtTheLowestEnemy() {
    const Actor* target = nullptr;
    for (const Actor& enemy : enemies) {
        if (enemy.state == ActorState::normal && enemy.y <= 330 &&
            (target == nullptr || enemy.y > target->y)) {
            target = &enemy;
        }
    }
    // The 14 matches the shot column below: a target at x = 100 asks for 86, which puts the column
    // at 100. A target at 10 would ask for -4 and is held at 6.
    int32_t wanted = target != nullptr ? std::clamp(target->x - 14, 6, 214) : player.x;
    if (!isSafeAt(player.x)) {
        // Left is tried before right at each distance, so it wins a tie. With no safe place in
        // reach, wanted stays on the target.
        for (int32_t distance = 0; distance < 220; distance += 2) {
            if (player.x - distance >= 6 && isSafeAt(player.x - distance)) {
                wanted = player.x - distance;
                break;
            }
            if (player.x + distance <= 214 && isSafeAt(player.x + distance)) {
                wanted = player.x + distance;
                break;
            }
        }
    }
    int bestStep = 0;
    int bestCost = 1 << 30;
    // Standing still comes first and only a lower cost replaces it, which stops jitter: at 100
    // with 101 wanted, the costs are 1, 3 and 1, so the car stays. The 1000 outweighs every
    // distance between 6 and 214.
    for (int step : {0, -2, 2}) {
        const int32_t next = std::clamp(player.x + step, 6, 214);
        const int cost = (isSafeAt(next) ? 0 : 1000) + std::abs(next - wanted);
        if (cost < bestCost) {
            bestCost = cost;
            bestStep = step;
        }
    }
    TickInput keys;
    keys.steerLeft = bestStep < 0;
    keys.steerRight = bestStep > 0;
    const int32_t column = player.x + 14;
    if (target != nullptr && !player.shotActive && target->y >= 230 && column >= target->x &&
        column <= target->x + 4) {
        keys.fire = true;
    }
    return keys;
}

}  // namespace tarblaze::test
