#include "audio/mix_ops.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarblaze {

void addSamples(int32_t* sum, const int16_t* samples, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
        // Each sample into the top half of a 32-bit lane, then shifted down with its sign.
        const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(eight, eight), 16);
        const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(eight, eight), 16);
        auto* to = reinterpret_cast<__m128i*>(sum + i);
        _mm_storeu_si128(to, _mm_add_epi32(_mm_loadu_si128(to), low));
        _mm_storeu_si128(to + 1, _mm_add_epi32(_mm_loadu_si128(to + 1), high));
    }
#endif
    for (; i < count; ++i) {
        sum[i] += samples[i];
    }
}

void saturateSamples(int16_t* out, const int32_t* sum, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const auto* from = reinterpret_cast<const __m128i*>(sum + i);
        const __m128i packed = _mm_packs_epi32(_mm_loadu_si128(from), _mm_loadu_si128(from + 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
    }
#endif
    for (; i < count; ++i) {
        out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    }
}

}  // namespace tarblaze
