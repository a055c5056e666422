#pragma once
// The steps the native host's parts share: its clock, and the settings it changed (the
// window's place) handed to the front end to store.

#include <cstdint>

namespace tarblaze::front_end {

// The loop's high-resolution clock.
int64_t nowNs();

// frontEnd->options.settings, as changed by the host, stored by the front end.
void saveChangedSettings();

}  // namespace tarblaze::front_end
