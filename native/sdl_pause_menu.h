#pragma once
// What covers a game under way at the player's asking: the pause menu (Esc or the pad's
// Start), the settings page over it, and F2's question "New game? Y / N".

#include <span>
#include <string_view>

union SDL_Event;

namespace tarblaze::front_end {

// The menu's items, in the order shown.
std::span<const std::string_view> pauseMenuItems();

// Each is true when the event was its own (and so taken).
bool handledByPauseMenu(const SDL_Event& event);
// A change on the settings page, carried out and saved.
bool handledBySettingsPage(const SDL_Event& event);
// The answer to "New game? Y / N": Y, Enter or the pad's A; N, Esc or B.
bool answersNewGameQuestion(const SDL_Event& event);

}  // namespace tarblaze::front_end
