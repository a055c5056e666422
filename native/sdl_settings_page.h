#pragma once
// The settings page of the pause menu: the music's and the effects' volumes, the scale,
// fullscreen, whether the music pauses, and each action's key and pad button, set by
// pressing them. It changes the settings it is handed; the front end applies and saves
// them.

#include <cstddef>
#include <string>
#include <vector>

#include "app/settings_text.h"

union SDL_Event;

namespace tarblaze {

class SettingsPage {
  public:
    // What an event changed, for the front end to apply and save.
    enum class Change { none, sound, scale, fullscreen, bindings, closed };

    bool isOpen() const { return open_; }
    void open();
    // Takes an event while the page is open: Up and Down (the d-pad) choose a row, Left
    // and Right (the d-pad) change its value, Enter (A) toggles or waits for the key or
    // button to bind, Esc (B) goes back (while waiting: binds nothing).
    Change handle(const SDL_Event& event, Settings& settings);

    // The rows as shown, and the chosen one.
    std::vector<std::string> rows(const Settings& settings) const;
    size_t chosen() const { return chosen_; }

  private:
    bool open_ = false;
    size_t chosen_ = 0;
    bool waitingForKey_ = false;
};

}  // namespace tarblaze
