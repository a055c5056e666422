#pragma once
// Puts a whole file into the program's read-only data at build time, with a symbol on
// its first byte and one just past its last. One scheme for the native build and the
// 32-bit Windows build, so the tests read the same table as the game.
//
//   TARBLAZE_EMBED_FILE(road, "/abs/path/road.bmp")   // defines road_begin, road_end
//
// Use each name once, in one .cpp file, at global scope. The path must be absolute: the
// assembler resolves a relative one against its own working folder. The compiler emits
// top-level asm while it is in .text, so the block returns there (COFF has no section
// stack to pop).

#if defined(_WIN32)
#define TARBLAZE_EMBED_SECTION ".section .rdata,\"dr\"\n"
#else
#define TARBLAZE_EMBED_SECTION ".section .rodata\n"
#endif

// 32-bit Windows gives C names a leading underscore.
#if defined(_WIN32) && !defined(_WIN64)
#define TARBLAZE_EMBED_SYMBOL(name) "_" #name
#else
#define TARBLAZE_EMBED_SYMBOL(name) #name
#endif

// clang-format off
#define TARBLAZE_EMBED_FILE(name, path)                                  \
    __asm__(TARBLAZE_EMBED_SECTION                                       \
            ".balign 16\n"                                               \
            ".globl " TARBLAZE_EMBED_SYMBOL(name##_begin) "\n"           \
            TARBLAZE_EMBED_SYMBOL(name##_begin) ":\n"                    \
            ".incbin \"" path "\"\n"                                     \
            ".globl " TARBLAZE_EMBED_SYMBOL(name##_end) "\n"             \
            TARBLAZE_EMBED_SYMBOL(name##_end) ":\n"                      \
            ".byte 0\n"                                                  \
            ".text\n");                                            \
    extern "C" const unsigned char name##_begin[];                       \
    extern "C" const unsigned char name##_end[]
// clang-format on
