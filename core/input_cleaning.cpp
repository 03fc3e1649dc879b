// Cleaning: the stepwise run with notifications, and the plain character mapping.
#include "core/input_cleaning.h"

#include <algorithm>
#include <cstring>  // memcpy, memmove
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/block_appending.h"
#include "core/cleaning_kernels.h"
#include "core/simd_level.h"
#include "core/symbol_alphabet.h"

namespace nuvik {

#if defined(NUVIK_HAVE_AVX2_KERNELS)
namespace detail {
char* WriteCleanedAvx2(const char* p, std::size_t n, bool utf8, char before, char* out);
}
#endif

namespace {

using detail::BlockMasks;

constexpr unsigned char UpperCased(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 0x20 : c; }

constexpr std::array<std::string_view, 256> MakeWordTable()
{
    std::array<std::string_view, 256> table{};
    for (const Replacement& r : ReplacementWords)
        table[static_cast<unsigned char>(r.character)] = r.word;
    return table;
}

constexpr std::array<std::string_view, 256> WordTable = MakeWordTable();

// Byte by byte through the table: the scalar level, and the stepwise run's
// plain mapping. Each byte is read before its form is written.
char* WriteCleanedBytes(std::string_view input, char* out)
{
    for (char b : input)
        out = detail::PutForm(out, static_cast<unsigned char>(b));
    return out;
}

char* WriteCleanedUtf8Bytes(std::string_view utf8, char before, char* out)
{
    auto last = static_cast<unsigned char>(before);
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        out = detail::PutForm(out, detail::Cp1252OfUtf8Byte(b, last));
        last = b;
    }
    return out;
}

#if defined(__SSE2__)
// Sixteen bytes at a time, twice per block, with compares only.
struct Sse2Lanes {
    static constexpr bool Packs = false;  // no shuffle of bytes in SSE2
    static char* WriteKept(const unsigned char*, const BlockMasks*, std::size_t, char* out) { return out; }

    static __m128i Set(unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); }
    static __m128i Eq(__m128i x, unsigned char c) { return _mm_cmpeq_epi8(x, Set(c)); }
    // x in [low, high], unsigned.
    static __m128i Between(__m128i x, unsigned char low, unsigned char high)
    {
        const __m128i d = _mm_sub_epi8(x, Set(low));
        return _mm_cmpeq_epi8(_mm_min_epu8(d, Set(static_cast<unsigned char>(high - low))), d);
    }

    template <bool Utf8>
    static BlockMasks Half(const char* p, const char* prev, unsigned char* u)
    {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if constexpr (Utf8) {
            const __m128i high = _mm_cmplt_epi8(x, _mm_setzero_si128());
            const __m128i afterC3 = Eq(_mm_loadu_si128(reinterpret_cast<const __m128i*>(prev)), 0xC3);
            const __m128i latin =
                _mm_or_si128(_mm_and_si128(afterC3, _mm_add_epi8(x, Set(0x40))), _mm_andnot_si128(afterC3, Set(0x80)));
            x = _mm_or_si128(_mm_and_si128(high, latin), _mm_andnot_si128(high, x));
        }
        const __m128i lower = Between(x, 'a', 'z');
        const __m128i folded = _mm_or_si128(x, Set(0x20));
        __m128i single = Between(folded, 'a', 'z');
        for (char s : {' ', '.', ',', ':', '-', '#'})
            single = _mm_or_si128(single, _mm_cmpeq_epi8(x, _mm_set1_epi8(s)));
        const __m128i umlaut =
            _mm_or_si128(_mm_or_si128(Eq(folded, 0xE4), Eq(folded, 0xF6)), _mm_or_si128(Eq(folded, 0xFC), Eq(x, 0xDF)));
        const __m128i kept = _mm_or_si128(_mm_or_si128(single, umlaut), Between(x, '0', '9'));
        _mm_store_si128(reinterpret_cast<__m128i*>(u), _mm_sub_epi8(x, _mm_and_si128(lower, Set(0x20))));
        return {static_cast<std::uint32_t>(_mm_movemask_epi8(single)),
                static_cast<std::uint32_t>(_mm_movemask_epi8(kept))};
    }

    template <bool Utf8>
    static BlockMasks Prepare(const char* p, const char* prev, unsigned char* u, bool)
    {
        const BlockMasks low = Half<Utf8>(p, prev, u);
        const BlockMasks high = Half<Utf8>(p + 16, prev + 16, u + 16);
        return {low.single | high.single << 16, low.kept | high.kept << 16};
    }
};
#endif

char* Clean(std::string_view input, bool utf8, char before, char* out)
{
    switch (ActiveSimdLevel()) {
#if defined(NUVIK_HAVE_AVX2_KERNELS)
    case SimdLevel::Avx2: return detail::WriteCleanedAvx2(input.data(), input.size(), utf8, before, out);
#endif
#if defined(__SSE2__)
    case SimdLevel::Sse2:
        return utf8 ? detail::CleanInBlocks<Sse2Lanes, true>(input.data(), input.size(), before, out)
                    : detail::CleanInBlocks<Sse2Lanes, false>(input.data(), input.size(), before, out);
#endif
    default: return utf8 ? WriteCleanedUtf8Bytes(input, before, out) : WriteCleanedBytes(input, out);
    }
}

}  // namespace

std::string_view ReplacementWordOf(unsigned char c) { return WordTable[c]; }

namespace {

// Cleaning works inside the text's own buffer: the input is moved to the
// back, and the cleaned text is written from the front. The cleaned text may
// run ahead of the input it came from (a digit becomes up to six letters),
// so the input starts `lead` bytes in, enough that the writing never reaches
// a character not yet read. The 8 spare bytes allow the padded copies.
std::size_t LeadNeeded(std::string_view input)
{
    std::size_t written = 0;
    std::size_t lead = 0;
    for (std::size_t read = 0; read < input.size(); ++read) {
        written += detail::Forms.size[static_cast<unsigned char>(input[read])];
        if (written > read + 1)
            lead = std::max(lead, written - (read + 1));
    }
    return lead + 8;
}

// Moves the n input bytes of `text` to offset `lead` and returns the buffer.
char* OpenGap(std::string& text, std::size_t lead)
{
    const std::size_t n = text.size();
    text.resize(lead + n);
    char* buffer = text.data();
    std::memmove(buffer + lead, buffer, n);
    return buffer;
}

}  // namespace

void CleanText(std::string& text, const CleanStepHandler& onStep)
{
    const std::size_t n = text.size();
    if (n == 0)
        return;
    const std::size_t lead = LeadNeeded(text);
    char* const buffer = OpenGap(text, lead);
    const char* const input = buffer + lead;
    std::size_t written = 0;

    if (!onStep) {
        // Byte by byte, each read before its word is written: the lead keeps
        // the writing behind the reading.
        text.resize(static_cast<std::size_t>(WriteCleanedBytes({input, n}, buffer) - buffer));
        return;
    }

    // The current text is always buffer[0, written) followed by
    // input[next, n): the cleaned part in front of the position, then the
    // input not yet looked at. So no step shifts the rest of the text.
    std::size_t next = 0;

    // After a deletion, the character that moved up may be replaced by a
    // word in the same step. The position then stands on the word's last
    // letter, which the following step examines: a kept capital, so that
    // step changes nothing and only moves on.
    bool onLastLetter = false;

    const auto append = [&](std::string_view word) {
        std::memcpy(buffer + written, word.data(), word.size());
        written += word.size();
    };

    bool finished = false;
    while (!finished) {
        TextEdit edit{written, 0, {}};
        if (onLastLetter) {
            onLastLetter = false;
        } else {
            const auto original = static_cast<unsigned char>(input[next++]);
            const unsigned char c = UpperCased(original);
            if (IsKeptChar(c)) {
                const std::string_view word = WordTable[c];
                if (!word.empty()) {
                    append(word);
                    edit = {edit.pos, 1, word};
                } else {
                    buffer[written++] = static_cast<char>(c);
                    if (c != original)
                        edit = {edit.pos, 1, std::string_view(buffer + edit.pos, 1)};
                }
            } else if (next < n && !WordTable[static_cast<unsigned char>(input[next])].empty()) {
                const std::string_view word = WordTable[static_cast<unsigned char>(input[next++])];
                append(word);
                edit = {edit.pos, 2, word};
                onLastLetter = true;
            } else {
                edit = {edit.pos, 1, {}};
            }
        }
        finished = !onLastLetter && next == n;
        onStep(CleanStep{TextView{std::string_view(buffer, written), std::string_view(input + next, n - next)}, edit});
    }
    text.resize(written);
}

char* WriteCleaned(std::string_view input, char* out) { return Clean(input, false, 0, out); }

char* WriteCleanedUtf8(std::string_view utf8, char before, char* out) { return Clean(utf8, true, before, out); }

void AppendCleaned(std::string_view input, std::string& out)
{
    constexpr std::size_t Block = 4096;
    detail::AppendInBlocks<Block, CleanedSizeBound(Block)>(input, out, WriteCleaned);
}

}  // namespace nuvik
