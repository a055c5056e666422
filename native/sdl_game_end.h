#pragma once
// The end of the player's game: the record's name entry and the record's fate, then
// Enter, Space or the pad's Start for a new game after a moment.

#include <cstdint>

#include "native/sdl_input.h"

union SDL_Event;

namespace tarblaze::front_end {

// The platform's call for a score that may be a record: the name is asked for when the
// table can store it; otherwise the strip says why not.
void openNameEntry(uint32_t score);
// An event while the name is typed; Enter (or the pad's Start) stores the record.
void handleNameEntryEvent(const SDL_Event& event);
// Stores the record as it is typed, as Enter would.
void confirmName();
// While the name is typed, keys type; only the window's own keys still act.
bool actsDuringNameEntry(const Command& command);

// After each tick: when the game was first seen over or won.
void noteWhetherGameEnded();
// Once the game has ended: Enter, Space or Start, after a moment, starts the next. True
// when the event was one of them (taken, so that it neither fires nor pauses).
bool startsGameAfterItsEnd(const SDL_Event& event);
// The moment has passed: the strip offers a new game.
bool offersNewGame();

}  // namespace tarblaze::front_end
