// Linked into the sanitizer build's game and SDL tests: no library is ever unloaded, so
// what the system libraries that SDL and the GL driver load still hold at the end stays
// reachable, where an unloaded library's memory would read as leaks that name no module.
// The sanitizer's own dlclose, which comes first, still sees each call.
int dlclose(void* library) {
    (void)library;
    return 0;
}
