// Encoding: the stepwise run with notifications, and the plain mapping to codes.
#include "core/bit_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>  // memcpy

#include "core/block_appending.h"
#include "core/input_cleaning.h"
#include "core/simd_level.h"
#include "core/symbol_alphabet.h"

namespace nuvik {

#if defined(NUVIK_HAVE_AVX2_KERNELS)
namespace detail {
char* WriteCodesOfSymbolsAvx2(const char* symbols, std::size_t n, char* out);
}
#endif

namespace {

// The code a byte appends, padded to eight bytes for a fixed-size copy.
struct CodeBytes {
    char bytes[8];
    std::size_t size;
};

constexpr std::array<CodeBytes, 256> MakeCodeTable()
{
    std::array<CodeBytes, 256> table{};
    for (const SymbolEntry& entry : SymbolAlphabet) {
        CodeBytes& c = table[static_cast<unsigned char>(entry.symbol)];
        for (std::size_t i = 0; i < entry.code.size(); ++i)
            c.bytes[i] = entry.code[i];
        c.size = entry.code.size();
    }
    return table;
}

constexpr std::array<CodeBytes, 256> CodeTable = MakeCodeTable();

// The code of each byte's cleaned form: up to six letters of five characters,
// in 32 bytes with the length last, for one fixed-size copy per byte.
struct alignas(32) CleanedCode {
    char bytes[31];
    unsigned char size;
};

std::array<CleanedCode, 256> MakeCleanedCodeTable()
{
    std::array<CleanedCode, 256> table{};
    for (int b = 0; b < 256; ++b) {
        std::string cleaned;
        AppendCleaned(std::string(1, static_cast<char>(b)), cleaned);
        std::string code;
        AppendCodes(cleaned, code);
        CleanedCode& entry = table[static_cast<std::size_t>(b)];
        code.copy(entry.bytes, code.size());
        entry.size = static_cast<unsigned char>(code.size());
    }
    return table;
}

std::size_t SymbolsIn(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return SlotOfChar(static_cast<unsigned char>(c)) != NoSlot; }));
}

}  // namespace

void EncodeText(std::string_view text, std::size_t length, std::string& out, const EncodeStepHandler& onStep)
{
    const std::string_view used = text.substr(0, std::min(length, text.size()));
    if (!onStep) {
        AppendCodes(used, out);
        return;
    }
    out.reserve(out.size() + 5 * SymbolsIn(used));
    for (std::size_t p = 0; p < used.size(); ++p) {
        const int slot = SlotOfChar(static_cast<unsigned char>(used[p]));
        TextEdit edit{out.size(), 0, {}};
        if (slot != NoSlot) {
            out += CodeOfSlot(slot);
            edit.inserted = std::string_view(out).substr(edit.pos);
        }
        onStep(EncodeStep{out, edit, p + 1});
    }
}

namespace {

// The codes of cleaned symbols at fixed places, five characters apart, so
// that no copy waits for another; writes three bytes past the end.
char* WriteCodesOfSymbols(const char* symbols, std::size_t n, char* out)
{
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(out + 5 * i, CodeTable[static_cast<unsigned char>(symbols[i])].bytes, 8);
    return out + 5 * n;
}

// Every byte through the table of cleaned codes: the scalar level, and a
// run of text that is mostly written out as words.
template <bool Utf8>
char* WriteCodesByteByByte(std::string_view raw, char before, char* out)
{
    static const std::array<CleanedCode, 256> table = MakeCleanedCodeTable();
    auto last = static_cast<unsigned char>(before);
    for (char c : raw) {
        const auto b = static_cast<unsigned char>(c);
        const CleanedCode& code = table[Utf8 ? detail::Cp1252OfUtf8Byte(b, last) : b];
        std::memcpy(out, code.bytes, 32);
        out += code.size;
        last = b;
    }
    return out;
}

// With SSE2 or AVX2: the raw text cleaned into a small buffer a run at a
// time, then the codes of its symbols; with AVX2 32 at a time, fewer left
// over waiting for the next run. A run that gave half as many symbols again
// as it had bytes (digits, mostly) is followed by runs taken byte by byte,
// whose one copy of a byte's code costs less than the symbols' copies.
template <bool Utf8>
char* WriteCodesThroughCleaned(std::string_view raw, char before, char* out, [[maybe_unused]] bool avx2)
{
    constexpr std::size_t Run = 2048;
    char cleaned[32 + CleanedSizeBound(Run)];
    std::size_t waiting = 0;
    bool wordy = false;
    while (!raw.empty()) {
        const std::string_view run = raw.substr(0, Run);
        raw.remove_prefix(run.size());
        if (wordy) {
            out = WriteCodesOfSymbols(cleaned, waiting, out);
            waiting = 0;
            char* const start = out;
            out = WriteCodesByteByByte<Utf8>(run, before, out);
            wordy = 2 * static_cast<std::size_t>(out - start) > 3 * 5 * run.size();
            before = run.back();
            continue;
        }
        char* const end =
            Utf8 ? WriteCleanedUtf8(run, before, cleaned + waiting) : WriteCleaned(run, cleaned + waiting);
        before = run.back();
        const auto size = static_cast<std::size_t>(end - cleaned);
        wordy = 2 * (size - waiting) > 3 * run.size();
#if defined(NUVIK_HAVE_AVX2_KERNELS)
        if (avx2) {
            const std::size_t whole = size & ~std::size_t{31};
            out = detail::WriteCodesOfSymbolsAvx2(cleaned, whole, out);
            waiting = size - whole;
            std::memmove(cleaned, cleaned + whole, waiting);
            continue;
        }
#endif
        out = WriteCodesOfSymbols(cleaned, size, out);
    }
    return WriteCodesOfSymbols(cleaned, waiting, out);
}

template <bool Utf8>
char* WriteCodes(std::string_view raw, char before, char* out)
{
    const SimdLevel level = ActiveSimdLevel();
    if (level == SimdLevel::Scalar)
        return WriteCodesByteByByte<Utf8>(raw, before, out);
    return WriteCodesThroughCleaned<Utf8>(raw, before, out, level == SimdLevel::Avx2);
}

}  // namespace

char* WriteCodesOfCleaned(std::string_view raw, char* out) { return WriteCodes<false>(raw, 0, out); }

char* WriteCodesOfCleanedUtf8(std::string_view utf8, char before, char* out)
{
    return WriteCodes<true>(utf8, before, out);
}

void AppendCodesOfCleaned(std::string_view raw, std::string& out)
{
    constexpr std::size_t Block = 1024;
    detail::AppendInBlocks<Block, CodesOfCleanedSizeBound(Block)>(raw, out, WriteCodesOfCleaned);
}

void AppendCodes(std::string_view text, std::string& out)
{
    constexpr std::size_t Block = 4096;
    detail::AppendInBlocks<Block, 5 * Block + 8>(text, out, [](std::string_view block, char* p) {
        for (char b : block) {
            const CodeBytes& c = CodeTable[static_cast<unsigned char>(b)];
            std::memcpy(p, c.bytes, 8);
            p += c.size;
        }
        return p;
    });
}

}  // namespace nuvik
