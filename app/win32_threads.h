#pragma once
// Threads and the program's end, for the Win32 layer.

#include <cstdint>

namespace tarblaze {

struct ThreadRecord;  // owns one system thread handle
using ThreadProcedure = void (*)(uintptr_t parameter);

// Starts a thread with the default stack size; null when the system cannot.
ThreadRecord* startThread(ThreadProcedure procedure, uintptr_t parameter);
// Waits without limit for the thread to end, closes its handle, frees the record.
// Returns at once for null.
void waitThread(ThreadRecord* record);
// Runs the libraries' exit handlers, then ends the process and all its threads.
[[noreturn]] void endProgram(int exitCode);

extern ThreadRecord* gameThreadHandle;
extern ThreadRecord* panelThreadHandle;  // set once, on the game thread

}  // namespace tarblaze
