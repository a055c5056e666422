#pragma once
// The added games' name entry after a record (native and browser), typed into the
// window while the ticks go on. Keys that were held when the game ended type nothing until they are
// let go, so the fire key still down from the last shot does not start the name.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace tarblaze {

class NameEntry {
  public:
    // Opens with the last name of this run in the box; heldKeys are the keys down now.
    void open(uint32_t score, std::string name, std::set<int32_t> heldKeys);
    bool isOpen() const { return open_; }
    uint32_t score() const { return score_; }
    const std::string& text() const { return text_; }

    void keyReleased(int32_t key);
    // Text typed (UTF-8): ignored while a key held at the opening is still down, and
    // kept within the name field whole characters at a time.
    void typed(std::string_view text);
    // Removes the last character.
    void eraseLast();
    // Closes the entry; the name to store ("NONAME" when the box is empty).
    std::string confirm();
    // True while a key held at the opening is down: Enter then confirms nothing.
    bool isHeldSinceOpening(int32_t key) const { return stale_.count(key) != 0; }

  private:
    bool open_ = false;
    uint32_t score_ = 0;
    std::string text_;
    std::set<int32_t> stale_;
};

}  // namespace tarblaze
