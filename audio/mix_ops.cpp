/*
 * Adds 16-bit samples into 32-bit sums, plainly or scaled by a gain, and finally narrows the sums
 * back to 16 bits. The sums have room for values beyond 16 bits, so a caller can add many sounds
 * before saturateSamples clips the total once. With SSE2 each function handles blocks of eight or
 * four samples, and a scalar loop finishes the rest; without it the scalar loop does everything,
 * to the same rule.
 */
#include "audio/mix_ops.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarblaze {

#if defined(__SSE2__)
namespace {

// Samples in a 64-byte cache line: 32.
constexpr size_t lineSamples = 64 / sizeof(int16_t);
// 2048 bytes, or 32 cache lines, is how far the loops fetch ahead.
constexpr size_t prefetchedSamples = 1024;

// Only a hint: an address past the wave's end is never read.
void prefetch(const int16_t* at) {
    _mm_prefetch(reinterpret_cast<const char*>(at), _MM_HINT_T0);
}

// A wave the cache has not seen arrives at the memory's speed only when many of its
// lines are on their way at once: the first ones all together, then each a little
// ahead of its use.
void prefetchFirstLines(const int16_t* samples, size_t count) {
    // A short wave stops at its own length: 100 samples take four hints, at 0, 32, 64 and 96.
    for (size_t ahead = 0; ahead < std::min(count, prefetchedSamples); ahead += lineSamples) {
        prefetch(samples + ahead);
    }
}

}  // namespace
#endif

void addSamples(int32_t* sum, const int16_t* samples, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    prefetchFirstLines(samples, count);
    // Of 20 samples, this loop adds 16 and the scalar loop the last 4.
    for (; i + 8 <= count; i += 8) {
        // True every fourth round, so each line is asked for once.
        if (i % lineSamples == 0) {
            prefetch(samples + i + prefetchedSamples);
        }
        // Unaligned loads and stores throughout, since a sound can start at any frame of its wave.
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

void addSamplePairs(int32_t* sum, const int16_t* first, const int16_t* second, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    prefetchFirstLines(first, count);
    prefetchFirstLines(second, count);
    // Multiplying by one leaves the samples as they are; the multiply-add is used for its sum of
    // neighbours in 32 bits. Two samples of 32767 give 65534, which a 16-bit addition could not
    // hold.
    const __m128i ones = _mm_set1_epi16(1);
    for (; i + 8 <= count; i += 8) {
        if (i % lineSamples == 0) {
            prefetch(first + i + prefetchedSamples);
            prefetch(second + i + prefetchedSamples);
        }
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + i));
        // Each sample beside its partner, and each pair summed into 32 bits at once.
        const __m128i low = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), ones);
        // The low half holds samples 0 to 3 of both sounds and this one 4 to 7, so the sums stay
        // in order.
        const __m128i high = _mm_madd_epi16(_mm_unpackhi_epi16(a, b), ones);
        auto* to = reinterpret_cast<__m128i*>(sum + i);
        _mm_storeu_si128(to, _mm_add_epi32(_mm_loadu_si128(to), low));
        _mm_storeu_si128(to + 1, _mm_add_epi32(_mm_loadu_si128(to + 1), high));
    }
#endif
    for (; i < count; ++i) {
        sum[i] += first[i] + second[i];
    }
}

// Reads exactly four pointers, each good for count samples.
void addSampleQuads(int32_t* sum, const int16_t* const* sounds, size_t count) {
    const int16_t* const a = sounds[0];
    const int16_t* const b = sounds[1];
    const int16_t* const c = sounds[2];
    const int16_t* const d = sounds[3];
    size_t i = 0;
#if defined(__SSE2__)
    for (int s = 0; s < 4; ++s) {
        prefetchFirstLines(sounds[s], count);
    }
    const __m128i ones = _mm_set1_epi16(1);
    for (; i + 8 <= count; i += 8) {
        if (i % lineSamples == 0) {
            prefetch(a + i + prefetchedSamples);
            prefetch(b + i + prefetchedSamples);
            prefetch(c + i + prefetchedSamples);
            prefetch(d + i + prefetchedSamples);
        }
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
        const __m128i fourth = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Two pair sums are added in 32 bits: four samples of 32767 make 131068.
        const __m128i low = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(first, second), ones),
                                          _mm_madd_epi16(_mm_unpacklo_epi16(third, fourth), ones));
        const __m128i high = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(first, second), ones),
                                           _mm_madd_epi16(_mm_unpackhi_epi16(third, fourth), ones));
        auto* to = reinterpret_cast<__m128i*>(sum + i);
        _mm_storeu_si128(to, _mm_add_epi32(_mm_loadu_si128(to), low));
        _mm_storeu_si128(to + 1, _mm_add_epi32(_mm_loadu_si128(to + 1), high));
    }
#endif
    for (; i < count; ++i) {
        sum[i] += a[i] + b[i] + c[i] + d[i];
    }
}

void addScaledSamples(int32_t* sum, const int16_t* samples, size_t count, float evenGain,
                      float oddGain, int32_t limit) {
    size_t i = 0;
#if defined(__SSE2__)
    // The conversion to whole numbers rounds as the processor's default mode does: to
    // nearest, halves to even.
    const __m128 gains = _mm_setr_ps(evenGain, oddGain, evenGain, oddGain);
    // The limit is applied while the product is still a real, because a real too large for 32 bits
    // would convert to the most negative number and turn a loud peak around.
    const __m128 highest = _mm_set1_ps(static_cast<float>(limit));
    const __m128 lowest = _mm_set1_ps(-static_cast<float>(limit));
    // Four at a time is an even number, so every block starts on evenGain again.
    for (; i + 4 <= count; i += 4) {
        // Loads just 8 bytes, the four samples used, and so does not read past the end of the last
        // block.
        const __m128i four = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + i));
        const __m128i wide = _mm_srai_epi32(_mm_unpacklo_epi16(four, four), 16);
        const __m128 product = _mm_mul_ps(_mm_cvtepi32_ps(wide), gains);
        const __m128 limited = _mm_max_ps(_mm_min_ps(product, highest), lowest);
        auto* to = reinterpret_cast<__m128i*>(sum + i);
        _mm_storeu_si128(to, _mm_add_epi32(_mm_loadu_si128(to), _mm_cvtps_epi32(limited)));
    }
#endif
    // The index runs on from the blocks, so even and odd still pick the right channel.
    for (; i < count; ++i) {
        const float product = std::clamp(samples[i] * (i % 2 == 0 ? evenGain : oddGain),
                                         -static_cast<float>(limit), static_cast<float>(limit));
        // Follows the current rounding mode as the block loop does; by default 2.5 becomes 2 and
        // 3.5 becomes 4, where std::round would give 3 and 4.
        sum[i] += static_cast<int32_t>(std::nearbyint(product));
    }
}

void saturateSamples(int16_t* out, const int32_t* sum, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const auto* from = reinterpret_cast<const __m128i*>(sum + i);
        // The pack itself saturates with sign: 40000 becomes 32767 and -40000 becomes -32768.
        const __m128i packed = _mm_packs_epi32(_mm_loadu_si128(from), _mm_loadu_si128(from + 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
    }
#endif
    for (; i < count; ++i) {
        out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    }
}

}  // namespace tarblaze
