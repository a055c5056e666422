/*
 * Fills and copies runs of 32-bit pixels, four at a time where SSE2 is available; a plain loop
 * then finishes the remainder, or does the whole run without SSE2. Loads and stores are unaligned,
 * so a run may start at any column. Nothing here checks bounds: callers clip first.
 */
#include "video/pixel_ops.h"

#include <cstring>

#include "video/renderer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarblaze {

void fillPixels(uint32_t* target, size_t count, uint32_t colour) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    // A run of 23 takes one block of 16, one of 4 and three single pixels.
    for (; i + 16 <= count; i += 16) {
        auto* block = reinterpret_cast<__m128i*>(target + i);
        _mm_storeu_si128(block, four);
        _mm_storeu_si128(block + 1, four);
        _mm_storeu_si128(block + 2, four);
        _mm_storeu_si128(block + 3, four);
    }
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), four);
    }
#endif
    for (; i < count; ++i) {
        target[i] = colour;
    }
}

void copyPixels(uint32_t* target, const uint32_t* source, size_t count) {
    constexpr size_t longRun = 64;
    // memcpy requires that the two runs do not overlap.
    if (count >= longRun) {
        std::memcpy(target, source, count * sizeof(uint32_t));
        return;
    }
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)));
    }
#endif
    for (; i < count; ++i) {
        target[i] = source[i];
    }
}

void copyKeyedPixels(uint32_t* target, const uint32_t* source, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i key = _mm_set1_epi32(static_cast<int>(transparentColour));
    for (; i + 4 <= count; i += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        // Each matching pixel becomes a mask of all ones, which picks the target's pixel over the
        // source's. All 32 bits are compared, so the source needs the clear top byte that
        // storedPixel gives.
        const __m128i transparent = _mm_cmpeq_epi32(from, key);
        const __m128i merged =
            _mm_or_si128(_mm_and_si128(transparent, to), _mm_andnot_si128(transparent, from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), merged);
    }
#endif
    // Another vector step would write past the end of the run.
    for (; i < count; ++i) {
        if (source[i] != transparentColour) {
            target[i] = source[i];
        }
    }
}

}  // namespace tarblaze
