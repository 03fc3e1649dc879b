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
        for (const Replacement& r : ReplacementWords) {
            if (static_cast<unsigned char>(r.character) != c)
                continue;
            bytes = 0;
            for (std::size_t i = 0; i < r.word.size(); ++i)
                bytes |= std::uint64_t{static_cast<unsigned char>(r.word[i])} << (8 * i);
            size = static_cast<unsigned>(r.word.size());
        }
        forms.bytes[b] = bytes;
        forms.size[b] = static_cast<unsigned char>(size);
    }
    return forms;
}

constexpr CleanForms Forms = MakeCleanForms();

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
            if (size == 32 && !(Utf8 && first && k == 0)) {
                masks[k] = Lanes::template Prepare<Utf8>(block, block - 1, prepared + 32 * k);
            } else {
                // The first block (with the byte before it) and a short last
                // one, copied with zeros after them: a zero is dropped.
                char padded[33] = {};
                padded[0] = first && k == 0 ? before : block[-1];
                __builtin_memcpy(padded + 1, block, size);
                masks[k] = Lanes::template Prepare<Utf8>(padded + 1, padded, prepared + 32 * k);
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
