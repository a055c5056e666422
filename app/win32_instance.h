#pragma once
// The executable's module handle, for loading its resources.

#include <windows.h>

namespace tarblaze {

// Set once by the start-up before any other thread exists; only read afterwards.
extern HINSTANCE instanceHandle;

}  // namespace tarblaze
