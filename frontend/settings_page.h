#pragma once
// The settings page of the pause menu: the music's and the effects' volumes, the window
// scale (where the host has one), fullscreen, whether the music pauses, each action's
// keys (two at most) and pad buttons, set by pressing them, and the online scores on or
// off with the server's address (which the settings text sets). It changes the settings it
// is handed; the front end applies and stores them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/settings_text.h"
#include "frontend/input_event.h"

namespace tarblaze::frontend {

class SettingsPage {
  public:
    // What a press changed, for the front end to apply and store.
    enum class Change { none, sound, scale, fullscreen, bindings, online, closed };

    // withScale: the host's window scale row, its largest scale that fits.
    void open(bool withScale);
    bool isOpen() const { return open_; }
    // Takes a press while the page is open: Up and Down (the d-pad) choose a row, Left
    // and Right (the d-pad) change its value, Enter (A) toggles or waits for a key or
    // button to bind, Delete or Backspace (X) clears the row, Esc (B) goes back (while
    // waiting: binds nothing). largestScale bounds the scale row.
    Change handle(const InputEvent& press, Settings& settings, int32_t largestScale);

    // The rows as shown, the chosen one, and a line on what the last press did.
    std::vector<std::string> rows(const Settings& settings) const;
    size_t chosen() const { return chosen_; }
    const std::string& message() const { return message_; }
    // What the front end could not do of the last change.
    void say(std::string message) { message_ = std::move(message); }

  private:
    enum class Row { music, effects, scale, fullscreen, pauseMusic, action, online, server, back };
    Row rowKind(size_t row) const;
    size_t firstActionRow() const { return withScale_ ? 5 : 4; }
    size_t rowCount() const { return firstActionRow() + actionCount + 3; }
    Change bind(const InputEvent& press, Settings& settings);

    bool open_ = false;
    bool withScale_ = false;
    size_t chosen_ = 0;
    bool waiting_ = false;
    std::string message_;
};

}  // namespace tarblaze::frontend
