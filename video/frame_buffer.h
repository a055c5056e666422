#pragma once
// The renderer's own access to the FrameBuffer. A clear only marks every row as
// waiting for the background; a waiting row gets it when a drawing first touches it
// without covering it whole, or when frameBufferPixels hands the pixels out. The road
// covers nearly every row of every frame, so most of each clear is never written.

#include <cstdint>

namespace tarblaze {

// The pixels as they stand, waiting rows included; null while there is no FrameBuffer.
uint32_t* frameBufferTarget();
// Rows [first, end), within the FrameBuffer, are about to be drawn into in part: any of
// them still waiting gets the background now.
void settleRows(int64_t first, int64_t end);
// Rows [first, end), within the FrameBuffer, are about to be overwritten whole: their
// background is no longer needed.
void coverRows(int64_t first, int64_t end);
// The first row from `first` on, before `end`, that is not waiting for the background;
// `end` when all of them wait.
int64_t waitingRowsEnd(int64_t first, int64_t end);

}  // namespace tarblaze
