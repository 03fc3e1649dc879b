// The plain cleaning with AVX2: a block of 32 bytes classified at once, and
// a run of mostly dropped bytes packed down with shuffles. Built with -mavx2
// and only called where the processor has AVX2.
#include <immintrin.h>

#include "core/cleaning_kernels.h"

namespace nuvik::detail {
namespace {

// For each set of eight bytes: where its kept ones lie, in order, as
// indices for a shuffle of the low and of the high half of a 16-byte lane.
struct PackIndices {
    std::uint64_t low[256];
    std::uint64_t high[256];
};

constexpr PackIndices MakePackIndices()
{
    PackIndices t{};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned n = 0;
        for (unsigned i = 0; i < 8; ++i)
            if ((m >> i) & 1) {
                t.low[m] |= std::uint64_t{i} << (8 * n);
                t.high[m] |= std::uint64_t{i + 8} << (8 * n);
                ++n;
            }
    }
    return t;
}

constexpr PackIndices Pack = MakePackIndices();

// An umlaut or sharp s in UTF-8 is C3 and a continuation byte, and its word
// two letters: the pair is written in place, a letter for each byte. The
// continuation bytes' low nibbles tell the words apart.
struct PairLetters {
    char first[16];
    char second[16];
};

constexpr PairLetters MakePairLetters()
{
    PairLetters t{};
    for (const Replacement& r : ReplacementWords) {
        const auto c = static_cast<unsigned char>(r.character);
        if (c >= 0xC0 && r.word.size() == 2) {
            t.first[c & 0x0F] = r.word[0];
            t.second[c & 0x0F] = r.word[1];
        }
    }
    return t;
}

constexpr PairLetters Pairs = MakePairLetters();

// The test in PairByte() below, by byte: the continuation bytes of the
// characters U+00C0 to U+00FF that the table writes out, all as two letters.
constexpr bool IsPairByte(unsigned b)
{
    return (b | 0x20) == 0xA4 || (b | 0x20) == 0xB6 || (b | 0x20) == 0xBC || b == 0x9F;
}

constexpr bool PairsFollowTheTable()
{
    for (unsigned b = 0x80; b < 0xC0; ++b) {
        const std::string_view word = WordOf(b + 0x40);
        if (IsPairByte(b) != !word.empty())
            return false;
        if (!word.empty() &&
            (word.size() != 2 || Pairs.first[b & 0x0F] != word[0] || Pairs.second[b & 0x0F] != word[1]))
            return false;
    }
    return true;
}

static_assert(PairsFollowTheTable(), "the umlauts' words are two letters, told apart by the low nibble");

struct Avx2Lanes {
    static constexpr bool Packs = true;

    static __m256i Set(unsigned char c) { return _mm256_set1_epi8(static_cast<char>(c)); }
    static __m256i Eq(__m256i x, unsigned char c) { return _mm256_cmpeq_epi8(x, Set(c)); }
    // x in [low, high], unsigned.
    static __m256i Between(__m256i x, unsigned char low, unsigned char high)
    {
        const __m256i d = _mm256_sub_epi8(x, Set(low));
        return _mm256_cmpeq_epi8(_mm256_min_epu8(d, Set(static_cast<unsigned char>(high - low))), d);
    }
    // The blank and the five signs each have a low nibble of their own: a
    // byte is one of them when it equals the entry of its low nibble.
    static __m256i Sign(__m256i x)
    {
        const __m256i signs = _mm256_setr_epi8(' ', 0, 0, '#', 0, 0, 0, 0, 0, 0, ':', 0, ',', '-', '.', 0, ' ', 0, 0,
                                               '#', 0, 0, 0, 0, 0, 0, ':', 0, ',', '-', '.', 0);
        return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(signs, _mm256_and_si256(x, Set(0x0F))), x);
    }

    // The continuation bytes that IsPairByte() names.
    static __m256i PairByte(__m256i x)
    {
        const __m256i folded = _mm256_or_si256(x, Set(0x20));
        return _mm256_or_si256(_mm256_or_si256(Eq(folded, 0xA4), Eq(folded, 0xB6)),
                               _mm256_or_si256(Eq(folded, 0xBC), Eq(x, 0x9F)));
    }

    template <bool Utf8>
    static BlockMasks Prepare(const char* p, const char* prev, unsigned char* u, bool opening)
    {
        const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i x = raw;
        __m256i pair = _mm256_setzero_si256();
        __m256i pairLetters = _mm256_setzero_si256();
        if constexpr (Utf8) {
            const __m256i afterC3 = Eq(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(prev)), 0xC3);
            const __m256i latin = _mm256_blendv_epi8(Set(0x80), _mm256_add_epi8(x, Set(0x40)), afterC3);
            x = _mm256_blendv_epi8(x, latin, x);  // where the top bit is set
            // C3 before a pair's second byte, and that byte after C3, but for
            // a first byte whose C3 an earlier call dropped.
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
            const __m256i first = _mm256_and_si256(Eq(raw, 0xC3), PairByte(next));
            __m256i second = _mm256_and_si256(afterC3, PairByte(raw));
            if (opening)
                second = _mm256_andnot_si256(_mm256_setr_epi64x(0xFF, 0, 0, 0), second);
            const __m256i firsts =
                _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Pairs.first)));
            const __m256i seconds =
                _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Pairs.second)));
            const __m256i nibble = Set(0x0F);
            pairLetters = _mm256_blendv_epi8(_mm256_shuffle_epi8(seconds, _mm256_and_si256(raw, nibble)),
                                             _mm256_shuffle_epi8(firsts, _mm256_and_si256(next, nibble)), first);
            pair = _mm256_or_si256(first, second);
        }
        const __m256i lower = Between(x, 'a', 'z');
        const __m256i folded = _mm256_or_si256(x, Set(0x20));
        const __m256i single = _mm256_or_si256(_mm256_or_si256(Between(folded, 'a', 'z'), Sign(x)), pair);
        const __m256i umlaut = _mm256_or_si256(_mm256_or_si256(Eq(folded, 0xE4), Eq(folded, 0xF6)),
                                               _mm256_or_si256(Eq(folded, 0xFC), Eq(x, 0xDF)));
        const __m256i kept = _mm256_or_si256(_mm256_or_si256(single, umlaut), Between(x, '0', '9'));
        const __m256i upper = _mm256_sub_epi8(x, _mm256_and_si256(lower, Set(0x20)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(u), _mm256_blendv_epi8(upper, pairLetters, pair));
        return {static_cast<std::uint32_t>(_mm256_movemask_epi8(single)),
                static_cast<std::uint32_t>(_mm256_movemask_epi8(kept))};
    }

    // Packs the kept bytes of the prepared blocks together, then writes them
    // as blocks of capitals, signs and bytes written out as words.
    static char* WriteKept(const unsigned char* prepared, const BlockMasks* masks, std::size_t blocks, char* out)
    {
        alignas(32) unsigned char packed[1024 + 64];
        unsigned char* end = packed;
        for (std::size_t k = 0; k < blocks; ++k)
            for (unsigned lane = 0; lane < 2; ++lane) {
                const unsigned m = masks[k].kept >> (16 * lane);
                const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(prepared + 32 * k + 16 * lane));
                const __m128i indices = _mm_set_epi64x(static_cast<long long>(Pack.high[(m >> 8) & 0xFF]),
                                                       static_cast<long long>(Pack.low[m & 0xFF]));
                const __m128i together = _mm_shuffle_epi8(v, indices);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(end), together);
                end += __builtin_popcount(m & 0xFF);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(end), _mm_unpackhi_epi64(together, together));
                end += __builtin_popcount((m >> 8) & 0xFF);
            }
        const auto count = static_cast<std::size_t>(end - packed);
        __builtin_memset(end, 0, 64);  // past the last block: nothing kept
        for (std::size_t at = 0; at < count; at += 32) {
            const __m256i x = _mm256_load_si256(reinterpret_cast<const __m256i*>(packed + at));
            const auto single =
                static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(Between(x, 'A', 'Z'), Sign(x))));
            const std::uint32_t kept = count - at >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << (count - at)) - 1;
            out = WriteBlock(packed + at, single, kept, out);
        }
        return out;
    }
};

}  // namespace

char* WriteCleanedAvx2(const char* p, std::size_t n, bool utf8, char before, char* out)
{
    return utf8 ? CleanInBlocks<Avx2Lanes, true>(p, n, before, out)
                : CleanInBlocks<Avx2Lanes, false>(p, n, before, out);
}

}  // namespace nuvik::detail
