// The codes of 32 symbols at a time with AVX2 shuffles. Built with -mavx2
// and only called where the processor has AVX2; it calls no inline library
// function, whose one out-of-line copy the linker could take from here.
#include <cstddef>
#include <cstdint>
#include <immintrin.h>

namespace nuvik::detail {
namespace {

// The slot of each symbol: a letter's is its byte less 0x40; the blank and the
// five signs lie below 0x40 with low nibbles of their own, so a 16-entry
// lookup by nibble gives theirs.
__m256i SlotsOf(__m256i symbols)
{
    const __m128i signs128 = _mm_setr_epi8(0, 0, 0, 31, 0, 0, 0, 0, 0, 0, 29, 0, 28, 30, 27, 0);
    const __m256i signs = _mm256_broadcastsi128_si256(signs128);
    const __m256i letter = _mm256_cmpgt_epi8(symbols, _mm256_set1_epi8(0x3F));
    const __m256i ofSign = _mm256_shuffle_epi8(signs, _mm256_and_si256(symbols, _mm256_set1_epi8(0x0F)));
    return _mm256_blendv_epi8(ofSign, _mm256_sub_epi8(symbols, _mm256_set1_epi8(0x40)), letter);
}

// For output byte j of the 160: which symbol of its source lane, and which bit of its slot.
struct ExpandTables {
    alignas(32) std::int8_t index[5][32];
    alignas(32) std::int8_t bit[5][32];
};

constexpr ExpandTables MakeExpandTables()
{
    ExpandTables t{};
    for (int v = 0; v < 5; ++v)
        for (int b = 0; b < 32; ++b) {
            const int j = 32 * v + b;
            const int symbol = j / 5;
            t.index[v][b] = static_cast<std::int8_t>(symbol % 16);
            t.bit[v][b] = static_cast<std::int8_t>(1 << (4 - j % 5));
        }
    return t;
}

constexpr ExpandTables Expand = MakeExpandTables();

void Store(char* out, __m256i source, int v)
{
    const __m256i index = _mm256_load_si256(reinterpret_cast<const __m256i*>(Expand.index[v]));
    const __m256i bit = _mm256_load_si256(reinterpret_cast<const __m256i*>(Expand.bit[v]));
    const __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(source, index), bit), bit);
    // '0' less -1 is '1'.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32 * v), _mm256_sub_epi8(_mm256_set1_epi8('0'), set));
}

}  // namespace

char* WriteCodesOfSymbolsAvx2(const char* symbols, std::size_t n, char* out)
{
    for (std::size_t i = 0; i + 32 <= n; i += 32) {
        const __m256i slots = SlotsOf(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(symbols + i)));
        // Output bytes 0 to 79 take the first sixteen symbols, 80 to 159 the last.
        const __m256i low = _mm256_permute2x128_si256(slots, slots, 0x00);
        const __m256i high = _mm256_permute2x128_si256(slots, slots, 0x11);
        Store(out, low, 0);
        Store(out, low, 1);
        Store(out, slots, 2);
        Store(out, high, 3);
        Store(out, high, 4);
        out += 160;
    }
    return out;
}

}  // namespace nuvik::detail
