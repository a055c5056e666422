#pragma once
// Before anything is measured: the renderer, which leaves the background of a cleared
// row unwritten until a drawing needs it, must show exactly what a clear followed by the
// pixel-by-pixel drawing rule shows, wherever the road leaves rows uncovered.

namespace tarblaze {

// Prints the first scene that differs; true when none does.
bool rendererMatchesReference();

}  // namespace tarblaze
