#pragma once
// The window's picture as the front end stands: the playfield, the strip with its status
// line, and what covers the game (name entry, help, high scores, settings, pause menu).

namespace tarblaze::front_end {

// Into the state's picture; composing a picture allocates nothing.
void composePicture();

}  // namespace tarblaze::front_end
