/*
 * Runs a procedure on a system thread and keeps its handle, procedure and parameter in one heap
 * record. startThread makes the record, runThread reads it on the new thread, and waitThread frees
 * it, so a record may be waited for only once.
 */
#include "app/win32_threads.h"

#include <windows.h>

#include <cstdlib>

namespace tarblaze {

struct ThreadRecord {
    HANDLE handle = nullptr;
    ThreadProcedure procedure = nullptr;
    uintptr_t parameter = 0;
};

ThreadRecord* gameThreadHandle = nullptr;
ThreadRecord* panelThreadHandle = nullptr;

namespace {

// The record outlives the thread: only waitThread, after the thread has ended, frees it.
DWORD WINAPI runThread(LPVOID context) {
    const auto* record = static_cast<const ThreadRecord*>(context);
    record->procedure(record->parameter);
    return 0;
}

}  // namespace

ThreadRecord* startThread(ThreadProcedure procedure, uintptr_t parameter) {
    auto* record = new ThreadRecord{nullptr, procedure, parameter};
    // The thread may run before its handle is stored here; runThread reads only the other two
    // fields.
    record->handle = CreateThread(nullptr, 0, runThread, record, 0, nullptr);
    if (!record->handle) {
        delete record;
        return nullptr;
    }
    return record;
}

void waitThread(ThreadRecord* record) {
    if (!record) {
        return;
    }
    WaitForSingleObject(record->handle, INFINITE);
    CloseHandle(record->handle);
    delete record;
}

void endProgram(int exitCode) {
    std::exit(exitCode);
}

}  // namespace tarblaze
