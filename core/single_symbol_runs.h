// Finding 16 bytes in a row that each stand for exactly one symbol, for the fast paths of the plain mappings.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nuvik::detail {

#if defined(__SSE2__)
// Bit i set when byte i of the 16 at p is a letter a to z or A to Z, a
// space or one of . , : - #: a byte that cleans to itself or its capital.
inline unsigned SingleSymbolMask(const char* p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i fromA = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
    __m128i sign = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
    for (char s : {'.', ',', ':', '-', '#'})
        sign = _mm_or_si128(sign, _mm_cmpeq_epi8(v, _mm_set1_epi8(s)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(letter, sign)));
}

// True when each of the 16 bytes at p is such a byte.
inline bool SixteenSingleSymbols(const char* p) { return SingleSymbolMask(p) == 0xFFFF; }

// The 16 bytes at p with a to z raised to capitals, written to out.
inline void SixteenUpperCased(const char* p, char* out)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i fromA = _mm_sub_epi8(v, _mm_set1_epi8('a'));
    const __m128i lower = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_sub_epi8(v, _mm_and_si128(lower, _mm_set1_epi8(0x20))));
}
#else
inline unsigned SingleSymbolMask(const char*) { return 0; }
inline bool SixteenSingleSymbols(const char*) { return false; }
inline void SixteenUpperCased(const char*, char*) {}
#endif

}  // namespace nuvik::detail
