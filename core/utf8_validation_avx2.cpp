// The block check of UTF-8 with AVX2, 32 bytes at a time: each pair of
// neighbouring bytes looked up by the high and low nibble of the first and
// the high nibble of the second, in three tables whose entries name the
// errors that the pair may be part of; a pair is an error when all three
// name one. Built with -mavx2 and only called where the processor has AVX2.
#include <cstddef>
#include <cstdint>
#include <immintrin.h>

namespace nuvik::detail {
namespace {

// The errors a pair of bytes may show, one bit each.
constexpr std::uint8_t TooShort = 1 << 0;     // a lead, then no continuation byte
constexpr std::uint8_t TooLong = 1 << 1;      // ASCII, then a continuation byte
constexpr std::uint8_t Overlong3 = 1 << 2;    // E0, then 80 to 9F
constexpr std::uint8_t TooLarge = 1 << 3;     // F4, then 90 to BF; F5 to FF, then any continuation
constexpr std::uint8_t Surrogate = 1 << 4;    // ED, then A0 to BF
constexpr std::uint8_t Overlong2 = 1 << 5;    // C0 or C1, then a continuation byte
constexpr std::uint8_t Overlong4Or = 1 << 6;  // F0, then 80 to 8F; F5 to FF, then 80 to 8F
constexpr std::uint8_t TwoContinuing =
    1 << 7;  // two continuation bytes: wrong unless a lead of three or four is before
constexpr std::uint8_t AnyLow = TooShort | TooLong | TwoContinuing;

__m256i Table(std::uint8_t e0, std::uint8_t e1, std::uint8_t e2, std::uint8_t e3, std::uint8_t e4, std::uint8_t e5,
              std::uint8_t e6, std::uint8_t e7, std::uint8_t e8, std::uint8_t e9, std::uint8_t eA, std::uint8_t eB,
              std::uint8_t eC, std::uint8_t eD, std::uint8_t eE, std::uint8_t eF)
{
    const __m128i t =
        _mm_setr_epi8(static_cast<char>(e0), static_cast<char>(e1), static_cast<char>(e2), static_cast<char>(e3),
                      static_cast<char>(e4), static_cast<char>(e5), static_cast<char>(e6), static_cast<char>(e7),
                      static_cast<char>(e8), static_cast<char>(e9), static_cast<char>(eA), static_cast<char>(eB),
                      static_cast<char>(eC), static_cast<char>(eD), static_cast<char>(eE), static_cast<char>(eF));
    return _mm256_broadcastsi128_si256(t);
}

struct Checker {
    // By the first byte's high nibble.
    const __m256i firstHigh = Table(TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong,
                                    TwoContinuing, TwoContinuing, TwoContinuing, TwoContinuing, TooShort | Overlong2,
                                    TooShort, TooShort | Overlong3 | Surrogate, TooShort | TooLarge | Overlong4Or);
    // By the first byte's low nibble.
    const __m256i firstLow = Table(
        AnyLow | Overlong3 | Overlong2 | Overlong4Or, AnyLow | Overlong2, AnyLow, AnyLow, AnyLow | TooLarge,
        AnyLow | TooLarge | Overlong4Or, AnyLow | TooLarge | Overlong4Or, AnyLow | TooLarge | Overlong4Or,
        AnyLow | TooLarge | Overlong4Or, AnyLow | TooLarge | Overlong4Or, AnyLow | TooLarge | Overlong4Or,
        AnyLow | TooLarge | Overlong4Or, AnyLow | TooLarge | Overlong4Or, AnyLow | TooLarge | Overlong4Or | Surrogate,
        AnyLow | TooLarge | Overlong4Or, AnyLow | TooLarge | Overlong4Or);
    // By the second byte's high nibble.
    const __m256i secondHigh =
        Table(TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
              TooLong | Overlong2 | TwoContinuing | Overlong3 | Overlong4Or,
              TooLong | Overlong2 | TwoContinuing | Overlong3 | TooLarge,
              TooLong | Overlong2 | TwoContinuing | Surrogate | TooLarge,
              TooLong | Overlong2 | TwoContinuing | Surrogate | TooLarge, TooShort, TooShort, TooShort, TooShort);
    // At the end of a block: 0 where a byte there may end the input, the
    // largest such byte elsewhere. A lead in the last three bytes exceeds it.
    const __m256i lastAllowed =
        _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                         -1, -1, -1, -1, -1, static_cast<char>(0xEF), static_cast<char>(0xDF), static_cast<char>(0xBF));

    __m256i previous = _mm256_setzero_si256();
    __m256i unfinished = _mm256_setzero_si256();  // of the block before
    __m256i wrong = _mm256_setzero_si256();

    static __m256i High(__m256i v) { return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F)); }

    void Add(__m256i input)
    {
        if (_mm256_movemask_epi8(input) == 0) {
            // ASCII: right unless the block before broke off inside a character.
            wrong = _mm256_or_si256(wrong, unfinished);
            unfinished = _mm256_setzero_si256();
            previous = input;
            return;
        }
        // The byte one, two and three places before each byte.
        const __m256i shifted = _mm256_permute2x128_si256(previous, input, 0x21);
        const __m256i before1 = _mm256_alignr_epi8(input, shifted, 15);
        const __m256i before2 = _mm256_alignr_epi8(input, shifted, 14);
        const __m256i before3 = _mm256_alignr_epi8(input, shifted, 13);
        const __m256i pairs = _mm256_and_si256(
            _mm256_and_si256(_mm256_shuffle_epi8(firstHigh, High(before1)),
                             _mm256_shuffle_epi8(firstLow, _mm256_and_si256(before1, _mm256_set1_epi8(0x0F)))),
            _mm256_shuffle_epi8(secondHigh, High(input)));
        // The third and fourth bytes of a character are continuation bytes
        // after continuation bytes: required there, wrong anywhere else.
        const __m256i third = _mm256_subs_epu8(before2, _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
        const __m256i fourth = _mm256_subs_epu8(before3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
        const __m256i required =
            _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
        wrong = _mm256_or_si256(wrong, _mm256_xor_si256(pairs, required));
        unfinished = _mm256_subs_epu8(input, lastAllowed);
        previous = input;
    }

    bool Valid() const
    {
        return _mm256_testz_si256(_mm256_or_si256(wrong, unfinished), _mm256_or_si256(wrong, unfinished)) != 0;
    }
};

}  // namespace

bool IsCompleteUtf8Avx2(const char* p, std::size_t n)
{
    Checker checker;
    std::size_t at = 0;
    for (; n - at >= 32; at += 32)
        checker.Add(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at)));
    if (at < n) {
        // Padded with ASCII, which ends any character.
        char last[32] = {};
        __builtin_memcpy(last, p + at, n - at);
        checker.Add(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(last)));
    }
    return checker.Valid();
}

}  // namespace nuvik::detail
