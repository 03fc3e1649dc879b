// The block check of UTF-8 with SSE2, and the choice of level. SSE2 has no
// byte shuffle for table lookups, so each block's bytes are sorted into
// classes by compares, and the classes' bit masks checked against each other.
#include "core/utf8_validation.h"

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nuvik {

#if defined(NUVIK_HAVE_AVX2_KERNELS)
namespace detail {
bool IsCompleteUtf8Avx2(const char* p, std::size_t n);
}
#endif

namespace {

#if defined(__SSE2__)
// 64 bytes sorted into classes: bit i stands for byte i.
struct Classes {
    std::uint64_t high = 0;        // 80 to FF
    std::uint64_t continuing = 0;  // 80 to BF
    std::uint64_t threeUp = 0;     // E0 to FF: a lead of three bytes or more
    std::uint64_t bad = 0;         // C0, C1, F5 to FF: never in UTF-8
    // Only where there is a lead of three bytes or more:
    std::uint64_t four = 0;  // F0 to FF
    std::uint64_t e0 = 0, ed = 0, f0 = 0, f4 = 0;
    std::uint64_t fromA0 = 0;  // A0 to BF, or ASCII
    std::uint64_t from90 = 0;  // 90 to BF, or ASCII
};

std::uint64_t Bits(__m128i v, int k)
{
    return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(v))} << (16 * k);
}

// Compares as signed bytes: 80 is -128, C0 is -64, FF is -1.
__m128i Above(__m128i x, int b) { return _mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(b))); }
__m128i Is(__m128i x, int b) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(b))); }

// The classes that text of one- and two-byte characters needs; the rest only
// for a block with a lead of three bytes or more, or after one.
Classes Classify(const __m128i (&x)[4], bool afterLongerLead)
{
    Classes c;
    for (int k = 0; k < 4; ++k) {
        c.high |= Bits(x[k], k);
        c.continuing |= Bits(_mm_cmplt_epi8(x[k], _mm_set1_epi8(static_cast<char>(0xC0))), k);
        c.threeUp |= Bits(Above(x[k], 0xDF), k);
        c.bad |= Bits(Is(_mm_and_si128(x[k], _mm_set1_epi8(static_cast<char>(0xFE))), 0xC0), k);
    }
    c.threeUp &= c.high;  // Above() also holds for ASCII
    if (c.threeUp == 0 && !afterLongerLead)
        return c;
    for (int k = 0; k < 4; ++k) {
        c.four |= Bits(Above(x[k], 0xEF), k);
        c.bad |= Bits(Above(x[k], 0xF4), k);
        c.e0 |= Bits(Is(x[k], 0xE0), k);
        c.ed |= Bits(Is(x[k], 0xED), k);
        c.f0 |= Bits(Is(x[k], 0xF0), k);
        c.f4 |= Bits(Is(x[k], 0xF4), k);
        c.fromA0 |= Bits(Above(x[k], 0x9F), k);
        c.from90 |= Bits(Above(x[k], 0x8F), k);
    }
    c.four &= c.high;
    c.bad &= c.high;
    return c;
}

// What one block leaves to the next: the continuation bytes its last leads
// still need, and whether its last byte was a lead with a limit on the next.
struct Carry {
    std::uint64_t needed = 0;  // bit j: byte j of the next block must continue
    std::uint64_t e0 = 0, ed = 0, f0 = 0, f4 = 0;
};

bool IsCompleteUtf8Sse2(const char* p, std::size_t n)
{
    Carry carry;
    std::uint64_t wrong = 0;
    char last[64];
    for (std::size_t at = 0; at < n; at += 64) {
        const char* block = p + at;
        if (n - at < 64) {
            // Padded with ASCII, which ends any character.
            __builtin_memset(last, 0, 64);
            __builtin_memcpy(last, block, n - at);
            block = last;
        }
        __m128i x[4];
        for (int k = 0; k < 4; ++k)
            x[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(x[0], x[1]), _mm_or_si128(x[2], x[3]))) == 0) {
            // ASCII: right unless the block before broke off inside a character.
            wrong |= carry.needed;
            carry = Carry{};
            continue;
        }
        const Classes c = Classify(x, (carry.e0 | carry.ed | carry.f0 | carry.f4) != 0);
        const std::uint64_t lead = c.high & ~c.continuing;
        // Each lead needs one continuation byte after it, one of three
        // bytes or more a second, one of four a third.
        const std::uint64_t needed = (lead << 1) | (c.threeUp << 2) | (c.four << 3) | carry.needed;
        wrong |= needed ^ c.continuing;
        wrong |= c.bad;
        // The second byte's limits: no overlong forms, no surrogates, nothing past U+10FFFF.
        wrong |= ((c.e0 << 1) | carry.e0) & ~c.fromA0;
        wrong |= ((c.ed << 1) | carry.ed) & c.fromA0;
        wrong |= ((c.f0 << 1) | carry.f0) & ~c.from90;
        wrong |= ((c.f4 << 1) | carry.f4) & c.from90;
        carry = {(lead >> 63) | (c.threeUp >> 62) | (c.four >> 61), c.e0 >> 63, c.ed >> 63, c.f0 >> 63, c.f4 >> 63};
    }
    return (wrong | carry.needed) == 0;
}
#endif

}  // namespace

bool IsCompleteUtf8([[maybe_unused]] std::string_view bytes, SimdLevel level)
{
    switch (level) {
#if defined(NUVIK_HAVE_AVX2_KERNELS)
    case SimdLevel::Avx2: return detail::IsCompleteUtf8Avx2(bytes.data(), bytes.size());
#endif
#if defined(__SSE2__)
    case SimdLevel::Sse2: return IsCompleteUtf8Sse2(bytes.data(), bytes.size());
#endif
    default: return false;
    }
}

}  // namespace nuvik
