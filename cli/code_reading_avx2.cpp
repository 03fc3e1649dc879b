// The code's fast paths with AVX2: two 32-byte compares for 64 bytes. Built
// with -mavx2 and only called where the processor has AVX2.
#include <immintrin.h>

#include "cli/code_kernels.h"

namespace nuvik::cli {
namespace {

// Supplies the vector part for CheckFast and WriteWith as their template argument: Classify
// compares 64 bytes with the characters of a code, and Bits packs the results into masks of one
// bit per byte.
struct Avx2Lanes {
    static __m256i Eq(__m256i v, char c) { return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(c)); }
    // The blank is not matched here, as Classify gives it a mask of its own.
    static __m256i Space(__m256i v) { return _mm256_or_si256(_mm256_or_si256(Eq(v, '\t'), Eq(v, '\r')), Eq(v, '\n')); }

    static std::uint64_t Bits(__m256i lo, __m256i hi)
    {
        // movemask returns a negative int when byte 31 matches; without the unsigned cast its sign
        // would fill bits 32 to 63, which belong to hi.
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(lo)) |
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(hi))) << 32);
    }

    // Reads 64 bytes at any alignment. Bit i stands for p[i]: "01", a blank and LF in front give
    // the low bits 3, 2, 4 and 8.
    static Masks64 Classify(const char* p)
    {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        return {Bits(_mm256_or_si256(Eq(a, '0'), Eq(a, '1')), _mm256_or_si256(Eq(b, '0'), Eq(b, '1'))),
                Bits(Eq(a, '1'), Eq(b, '1')), Bits(Eq(a, ' '), Eq(b, ' ')), Bits(Space(a), Space(b))};
    }
};

}  // namespace

bool CheckCodeBytesAvx2(const char* p, std::size_t n, std::uint64_t& bits) { return CheckFast<Avx2Lanes>(p, n, bits); }

char* WriteCodeAvx2(const char* p, std::size_t n, CodeState& state, CodeOutput output, char* out)
{
    return WriteWith<Avx2Lanes>(p, n, state, output, out);
}

}  // namespace nuvik::cli
