// What it implements: native/front_end_window_place.h.

#include "native/front_end_window_place.h"

#include <optional>

#include "native/front_end_state.h"
#include "native/sdl_front_end.h"
#include "native/sdl_video.h"

namespace tarblaze::front_end {

// Call it once the window is open; keepWindowPlace() compares against this place, and without it
// would take any place as changed.
void noteOpenedPlace() {
    frontEnd->openedPlace = windowedPlace();
}

void keepWindowPlace() {
    FrontEnd& front = *frontEnd;
    // A run with --scale opened at the scale's size, not at the player's: its window is
    // this run's, and the one the player left stays remembered for the next.
    if (front.options.scale) {
        return;
    }
    const std::optional<WindowedPlace> place = windowedPlace();
    if (!place || place == front.openedPlace) {
        return;
    }
    Settings& settings = front.options.settings;
    settings.windowSize = place->size;
    if (place->position) {
        settings.windowPosition = place->position;
    }
    saveChangedSettings();
}

}  // namespace tarblaze::front_end
