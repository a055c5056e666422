#pragma once
// The sound and the mouse pointer as the game's state asks, after each pass's events.

namespace tarblaze::front_end {

// The sound held while the game is paused (where the settings say so); the pointer
// hidden in fullscreen, and over a game in play once it has rested a moment.
void followTheGamesState();
// The mouse moved: the pointer shows again for a moment.
void notePointerMoved();

}  // namespace tarblaze::front_end
