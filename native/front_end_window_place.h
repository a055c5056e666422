#pragma once
// The window's size and place, kept in the settings for the next start.

namespace tarblaze::front_end {

// After the window opened: its place, to tell later whether the player moved or sized it.
void noteOpenedPlace();
// Before it closes: its size and place saved, when the player changed them in a run
// without --scale.
void keepWindowPlace();

}  // namespace tarblaze::front_end
