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
// stack to pop). WebAssembly's linker places data by symbol, not by section: there each
// file gets a section of its own and its symbols a size.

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
#if defined(__wasm__)
#define TARBLAZE_EMBED_FILE(name, path)                                  \
    __asm__(".section .rodata." #name ",\"\",@\n"                       \
            ".balign 16\n"                                               \
            ".globl " #name "_begin\n"                                   \
            #name "_begin:\n"                                            \
            ".incbin \"" path "\"\n"                                     \
            ".size " #name "_begin, . - " #name "_begin\n"               \
            ".globl " #name "_end\n"                                     \
            #name "_end:\n"                                              \
            ".byte 0\n"                                                  \
            ".size " #name "_end, 1\n"                                   \
            ".text\n");                                                  \
    extern "C" const unsigned char name##_begin[];                       \
    extern "C" const unsigned char name##_end[]
#else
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
#endif
// clang-format on
