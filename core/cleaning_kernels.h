// The plain cleaning's block loops, written once for any set of lanes. Each
// file that includes this header gets its own copy, compiled for its own
// instruction set (input_cleaning.cpp: SSE2; input_cleaning_avx2.cpp: AVX2),
// which is why everything here has internal linkage and calls no inline
// function of a library (whose one out-of-line copy the linker could take
// from the AVX2 file): raw pointers and plain tables only. The word table is
// read at compile time only.
//
// A run of input is cleaned in two passes. First the lanes classify it 32
// bytes at a time, each byte kept as it is, raised to a capital, dropped or
// written out as a word, and store it with a to z raised (for UTF-8: as the
// Windows-1252 byte that the cleaning sees). Then each block is written by
// the cheaper of two stores: the runs of symbols between the other bytes,
// each run in one copy and each other byte through the table; or, for a
// block of many other bytes, every byte through the table. Lanes that can
// shuffle first pack a run of mostly dropped bytes down to the bytes it
// keeps, which leaves fewer and denser blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/input_cleaning.h"
#include "core/symbol_alphabet.h"

namespace nuvik::detail {
namespace {

// The word of byte c in the table, at compile time.
constexpr std::string_view WordOf(unsigned c)
{
    for (const Replacement& r : ReplacementWords)
        if (static_cast<unsigned char>(r.character) == c)
            return r.word;
    return {};
}

// What each byte becomes: its letters from the lowest byte up, and how many.
struct CleanForms {
    std::uint64_t bytes[256];
    unsigned char size[256];
};

constexpr CleanForms MakeCleanForms()
{
    CleanForms forms{};
    for (unsigned b = 0; b < 256; ++b) {
        const unsigned c = b >= 'a' && b <= 'z' ? b - 0x20 : b;
        if (!IsKeptChar(static_cast<unsigned char>(c)))
            continue;
        std::uint64_t bytes = c;
        unsigned size = 1;
        if (const std::string_view word = WordOf(c); !word.empty()) {
            bytes = 0;
            for (std::size_t i = 0; i < word.size(); ++i)
                bytes |= std::uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
            size = static_cast<unsigned>(word.size());
        }
        forms.bytes[b] = bytes;
        forms.size[b] = static_cast<unsigned char>(size);
    }
    return forms;
}

constexpr CleanForms Forms = MakeCleanForms();

// The lanes sort bytes by compares: letters and the six signs stay one
// symbol; the digits and the bytes C4 E4 D6 F6 DC FC DF are written out as
// words; every other byte is dropped. The table must say the same.
constexpr bool ClassesFollowTheTable()
{
    for (unsigned b = 0; b < 256; ++b) {
        const unsigned folded = b | 0x20;
        const bool single =
            (folded >= 'a' && folded <= 'z') || b == ' ' || b == '.' || b == ',' || b == ':' || b == '-' || b == '#';
        const bool word = (b >= '0' && b <= '9') || folded == 0xE4 || folded == 0xF6 || folded == 0xFC || b == 0xDF;
        if (Forms.size[b] != (single ? 1 : word ? WordOf(b).size() : 0) || (word && WordOf(b).size() < 2))
            return false;
    }
    return true;
}

static_assert(ClassesFollowTheTable(), "the lanes' classes of bytes and the word table disagree");

// What the lanes tell of one block: bit i for byte i.
struct BlockMasks {
    std::uint32_t single;  // stays one symbol, as it is or as a capital
    std::uint32_t kept;    // writes anything: a symbol or a word
};

// Without the popcnt instruction, which SSE2 lacks.
constexpr unsigned BitCount(std::uint32_t m)
{
    m = m - ((m >> 1) & 0x55555555u);
    m = (m & 0x33333333u) + ((m >> 2) & 0x33333333u);
    return (((m + (m >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
}

inline void Copy32(char* to, const unsigned char* from) { __builtin_memcpy(to, from, 32); }

inline char* PutForm(char* out, unsigned char b)
{
    __builtin_memcpy(out, &Forms.bytes[b], 8);
    return out + Forms.size[b];
}

// Writes the 32 bytes at u (readable up to u + 64), of which `single` marks
// those that stay one symbol and `kept` those that write anything; writes up
// to 32 bytes past the end it returns.
inline char* WriteBlock(const unsigned char* u, std::uint32_t single, std::uint32_t kept, char* out)
{
    if (single == ~std::uint32_t{0}) {
        Copy32(out, u);
        return out + 32;
    }
    const std::uint32_t other = ~single;
    if (BitCount(other) <= 10) {
        unsigned from = 0;
        for (std::uint32_t left = other; left != 0; left &= left - 1) {
            const auto at = static_cast<unsigned>(__builtin_ctz(left));
            Copy32(out, u + from);
            out = PutForm(out + (at - from), u[at]);
            from = at + 1;
        }
        Copy32(out, u + from);
        return out + (32 - from);
    }
    if (kept == ~std::uint32_t{0}) {
#pragma GCC unroll 32
        for (unsigned i = 0; i < 32; ++i)
            out = PutForm(out, u[i]);
        return out;
    }
    for (std::uint32_t left = kept; left != 0; left &= left - 1)
        out = PutForm(out, u[__builtin_ctz(left)]);
    return out;
}

// Cleans n bytes at p; `before` is the byte in front of them (used for
// UTF-8). Writes up to 32 bytes past the end it returns.
//
// Lanes::Prepare<Utf8>(p, before, u, opening) classifies and prepares the 32
// bytes at p, whose bytes in front lie at `before` (p - 1 but for the first
// block) and which may be read one byte past; `opening` marks the first block
// of a call, whose first byte follows one that an earlier call has seen.
template <class Lanes, bool Utf8>
char* CleanInBlocks(const char* p, std::size_t n, char before, char* out)
{
    constexpr std::size_t Run = 1024;
    constexpr std::size_t Blocks = Run / 32;
    alignas(32) unsigned char prepared[Run + 32];
    __builtin_memset(prepared + Run, 0, 32);  // read by the last block's copies
    BlockMasks masks[Blocks];
    bool first = true;
    while (n > 0) {
        const std::size_t run = n < Run ? n : Run;
        const std::size_t blocks = (run + 31) / 32;
        unsigned kept = 0;
        for (std::size_t k = 0; k < blocks; ++k) {
            const char* block = p + 32 * k;
            const std::size_t size = run - 32 * k < 32 ? run - 32 * k : 32;
            const bool opening = first && k == 0;
            const bool closing = run == n && k == blocks - 1;
            // UTF-8 is read with the byte before each block and the one after it.
            if (size == 32 && !(Utf8 && (opening || closing))) {
                masks[k] = Lanes::template Prepare<Utf8>(block, block - 1, prepared + 32 * k, false);
            } else {
                // The first and the last block, copied with zeros after the
                // input's end: a zero is dropped.
                char padded[34] = {};
                padded[0] = opening ? before : block[-1];
                __builtin_memcpy(padded + 1, block, closing ? size : 33);
                masks[k] = Lanes::template Prepare<Utf8>(padded + 1, padded, prepared + 32 * k, opening);
            }
            kept += BitCount(masks[k].kept);
        }
        if (Lanes::Packs && 4 * kept < 3 * 32 * blocks) {
            out = Lanes::WriteKept(prepared, masks, blocks, out);
        } else {
            for (std::size_t k = 0; k < blocks; ++k)
                out = WriteBlock(prepared + 32 * k, masks[k].single, masks[k].kept, out);
        }
        first = false;
        p += run;
        n -= run;
    }
    return out;
}

}  // namespace
}  // namespace nuvik::detail
