#pragma once
// What the player holds: keys, controller buttons, the left stick and the on-screen
// buttons, read at each tick. A press let go again before the tick still counts at that
// tick, once: a tap shorter than a tick is not lost.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/settings_text.h"

namespace tarblaze::frontend {

// How far the left stick must be pushed to steer: 8000 of SDL's 32767.
inline constexpr double stickDeadZone = 8000.0 / 32767.0;

struct TickHeld {
    bool steerLeft = false;
    bool steerRight = false;
    bool fire = false;
    bool alt = false;  // pauses while held, as in the Windows game
};

class HeldInput {
  public:
    // Each returns false for a press of what is already held (a repeat).
    bool keyDown(std::string_view name);
    void keyUp(std::string_view name);
    bool buttonDown(int32_t pad, std::string_view name);
    // A press that reached the game (nothing covering it took it): it counts at the next
    // tick even when let go before.
    void latch(std::string_view name, bool key, const Settings& settings);
    void buttonUp(int32_t pad, std::string_view name);
    void stick(int32_t pad, double x);
    void padRemoved(int32_t pad);
    // True when one of them was pressed now.
    bool touch(bool left, bool right, bool fire);
    // Everything let go: the focus went elsewhere.
    void releaseAll();

    // What the next tick reads; taken, the presses in between are forgotten.
    TickHeld peek(const Settings& settings) const;
    TickHeld take(const Settings& settings);

    // A number for each key held now, for the name entry (keys held when it opens type
    // nothing until let go).
    std::set<int32_t> heldKeyNumbers();
    int32_t keyNumber(std::string_view name);

  private:
    bool holds(Action action, const Settings& settings) const;

    std::set<std::string> keys_;  // lower case
    std::map<int32_t, std::set<std::string>> buttons_;
    std::map<int32_t, double> sticks_;
    bool touchLeft_ = false;
    bool touchRight_ = false;
    bool touchFire_ = false;
    TickHeld latched_;
    std::map<std::string, int32_t> keyNumbers_;
};

}  // namespace tarblaze::frontend
