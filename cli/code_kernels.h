// The loops of code_reading.h over 64-byte blocks, written once for any set
// of lanes. Each file that includes this header gets its own copy, compiled
// for its own instruction set (code_reading.cpp: SSE2; code_reading_avx2.cpp:
// AVX2), which is why everything here has internal linkage and calls no
// inline function of a library (whose one out-of-line copy the linker could
// take from the AVX2 file): raw pointers and plain tables only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/symbol_alphabet.h"

#include "cli/code_reading.h"

namespace nuvik::cli {
namespace {

// 64 digits with up to four pending ones.
__extension__ typedef unsigned __int128 Bits128;

// 64 bytes classified: bit i stands for byte i.
struct Masks64 {
    std::uint64_t digit;  // '0' or '1'
    std::uint64_t one;    // '1'
    std::uint64_t blank;  // ' '
    std::uint64_t space;  // '\t', '\r' or '\n'
};

// A symbol's index here is its five digits read backwards, the first digit
// at bit 0, as they come out of a movemask.
constexpr unsigned Reversed5(unsigned i)
{
    return ((i & 1) << 4) | ((i & 2) << 2) | (i & 4) | ((i & 8) >> 2) | ((i & 16) >> 4);
}

struct OutputTables {
    char decoded[32];          // the symbol of each index
    std::uint64_t groups[32];  // " ddddd" in eight bytes, for one fixed-size copy per group
};

constexpr OutputTables MakeOutputTables()
{
    OutputTables t{};
    for (unsigned i = 0; i < 32; ++i) {
        t.decoded[i] = CharOfSlot(static_cast<int>(Reversed5(i)));
        std::uint64_t w = ' ';
        for (unsigned j = 0; j < 5; ++j)
            w |= static_cast<std::uint64_t>('0' + ((i >> j) & 1)) << (8 * (j + 1));
        t.groups[i] = w;
    }
    return t;
}

constexpr OutputTables Tables = MakeOutputTables();

// Ten groups "ddddd " in the low 60 bits.
constexpr std::uint64_t Low60 = (std::uint64_t{1} << 60) - 1;
constexpr std::uint64_t GroupDigits = [] {
    std::uint64_t m = 0;
    for (unsigned g = 0; g < 10; ++g)
        m |= std::uint64_t{31} << (6 * g);
    return m;
}();
constexpr std::uint64_t GroupBlanks = Low60 & ~GroupDigits;

inline bool IsDigit(char c) { return c == '0' || c == '1'; }

template <CodeOutput Output>
inline char* Put(char* out, unsigned index)
{
    if constexpr (Output == CodeOutput::Decode) {
        *out = Tables.decoded[index];
        return out + 1;
    } else {
        std::memcpy(out, &Tables.groups[index], 8);
        return out + 6;
    }
}

// One byte of a checked code: a digit or a space of some kind.
template <CodeOutput Output>
inline char* Step(char c, CodeState& s, char* out)
{
    s.afterDigit = IsDigit(c);
    if (!s.afterDigit)
        return out;
    s.pending |= static_cast<std::uint64_t>(c - '0') << s.pendingCount;
    if (++s.pendingCount < 5)
        return out;
    const auto index = static_cast<unsigned>(s.pending);
    if (Output == CodeOutput::Group && s.symbols == 0) {
        char word[8];
        std::memcpy(word, &Tables.groups[index], 8);
        std::memcpy(out, word + 1, 5);  // the first group has no blank in front
        out += 5;
    } else {
        out = Put<Output>(out, index);
    }
    ++s.symbols;
    s.pending = 0;
    s.pendingCount = 0;
    return out;
}

template <CodeOutput Output>
char* WriteScalar(const char* p, std::size_t n, CodeState& s, char* out)
{
    for (std::size_t i = 0; i < n; ++i)
        out = Step<Output>(p[i], s, out);
    return out;
}

inline bool CheckScalar(const char* p, std::size_t n, std::uint64_t& bits)
{
    for (std::size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (IsDigit(c))
            ++bits;
        else if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

template <class Lanes>
bool CheckFast(const char* p, std::size_t n, std::uint64_t& bits)
{
    std::size_t i = 0;
    for (; n - i >= 64; i += 64) {
        const Masks64 m = Lanes::Classify(p + i);
        if ((m.digit | m.blank | m.space) != ~std::uint64_t{0})
            return false;
        bits += static_cast<std::uint64_t>(__builtin_popcountll(m.digit));
    }
    return CheckScalar(p + i, n - i, bits);
}

template <class Lanes, CodeOutput Output>
char* WriteFast(const char* p, std::size_t n, CodeState& s, char* out)
{
    std::size_t i = 0;
    while (n - i >= 64) {
        // The first group of a grouped output is written without a blank in front, byte by byte.
        if (Output == CodeOutput::Decode || s.symbols > 0) {
            const Masks64 m = Lanes::Classify(p + i);
            if (m.digit == ~std::uint64_t{0}) {
                // 64 digits: with the pending ones, 12 or 13 whole symbols.
                const Bits128 v = Bits128{s.pending} | (Bits128{m.one} << s.pendingCount);
#pragma GCC unroll 12
                for (unsigned k = 0; k < 12; ++k)
                    out = Put<Output>(out, static_cast<unsigned>(v >> (5 * k)) & 31);
                unsigned used = 60;
                if (s.pendingCount > 0) {
                    out = Put<Output>(out, static_cast<unsigned>(v >> 60) & 31);
                    used = 65;
                }
                const unsigned rest = s.pendingCount + 64 - used;
                s.pending = static_cast<std::uint64_t>(v >> used) & ((std::uint64_t{1} << rest) - 1);
                s.pendingCount = rest;
                s.symbols += used / 5;
                s.afterDigit = true;
                i += 64;
                continue;
            }
            if (s.pendingCount == 0 && !s.afterDigit && (m.digit & Low60) == GroupDigits &&
                (m.blank & Low60) == GroupBlanks) {
                // Ten groups "ddddd " at a group's start.
#pragma GCC unroll 10
                for (unsigned g = 0; g < 10; ++g)
                    out = Put<Output>(out, static_cast<unsigned>(m.one >> (6 * g)) & 31);
                s.symbols += 10;
                s.afterDigit = false;
                i += 60;
                continue;
            }
        }
        // Byte by byte until a block may fit again: at the start of a group,
        // or at a digit some way on.
        std::size_t done = 0;
        do {
            out = Step<Output>(p[i++], s, out);
            ++done;
        } while (i < n && !(IsDigit(p[i]) && ((s.pendingCount == 0 && !s.afterDigit) || done >= 16)));
    }
    return WriteScalar<Output>(p + i, n - i, s, out);
}

template <class Lanes>
char* WriteWith(const char* p, std::size_t n, CodeState& s, CodeOutput output, char* out)
{
    return output == CodeOutput::Decode ? WriteFast<Lanes, CodeOutput::Decode>(p, n, s, out)
                                        : WriteFast<Lanes, CodeOutput::Group>(p, n, s, out);
}

}  // namespace
}  // namespace nuvik::cli
