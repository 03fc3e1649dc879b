// Finding a cleaned symbol's source in the text before the clean.
#include "core/symbol_origin.h"

#include <algorithm>
#include <array>

#include "core/input_cleaning.h"
#include "core/symbol_alphabet.h"

namespace nuvik {
namespace {

// Symbols made by each byte value, worked out at compile time: 'a' gives 1, '5' gives 5 (FUENF),
// '!' gives 0.
constexpr std::array<unsigned char, 256> MakeSymbolCounts()
{
    std::array<unsigned char, 256> counts{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        // SlotOfChar knows capitals only, so a to z are raised first, as the cleaning does.
        const unsigned char raised = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 0x20) : c;
        std::size_t n = SlotOfChar(raised) != NoSlot ? 1 : 0;
        for (const Replacement& r : ReplacementWords)
            if (static_cast<unsigned char>(r.character) == c)
                n = r.word.size();
        counts[b] = static_cast<unsigned char>(n);
    }
    return counts;
}

constexpr std::array<unsigned char, 256> SymbolCounts = MakeSymbolCounts();

std::size_t CountIn(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text)
        n += SymbolCounts[static_cast<unsigned char>(c)];
    return n;
}

}  // namespace

std::size_t SymbolsOfChar(unsigned char c) { return SymbolCounts[c]; }

SymbolOrigin::SymbolOrigin(std::string original) : original_(std::move(original))
{
    before_.reserve(original_.size() / Stride + 1);
    std::size_t n = 0;
    for (std::size_t at = 0; at < original_.size(); at += Stride) {
        // Stored before the stretch is added, so before_[0] is 0 and an empty text leaves before_
        // empty.
        before_.push_back(n);
        n += CountIn(std::string_view(original_).substr(at, Stride));
    }
    count_ = n;
}

// Stretches that made nothing repeat a count, and upper_bound passes them: with before_ {0, 10,
// 10, 25}, symbol 10 is looked for in stretch 2.
SymbolOrigin::Source SymbolOrigin::SourceOf(std::size_t symbol) const
{
    // The last stretch that starts at or before the symbol, then the character within it.
    const auto stretch = std::upper_bound(before_.begin(), before_.end(), symbol) - before_.begin() - 1;
    std::size_t pos = static_cast<std::size_t>(stretch) * Stride;
    std::size_t made = before_[static_cast<std::size_t>(stretch)];
    // Has no end test: only a symbol below SymbolCount() is sure to stop it. Dropped characters
    // add 0 and are passed over.
    for (;; ++pos) {
        const std::size_t letters = SymbolCounts[static_cast<unsigned char>(original_[pos])];
        if (symbol < made + letters)
            return {pos, symbol - made, letters};
        made += letters;
    }
}

// The range is empty when the next character made a symbol; the scan may run over many stretches.
std::pair<std::size_t, std::size_t> SymbolOrigin::DroppedAfter(std::size_t symbol) const
{
    const std::size_t from = SourceOf(symbol).pos + 1;
    std::size_t to = from;
    while (to < original_.size() && SymbolCounts[static_cast<unsigned char>(original_[to])] == 0)
        ++to;
    return {from, to};
}

std::size_t SymbolOrigin::SymbolAt(std::size_t pos) const
{
    pos = std::min(pos, original_.size());
    // A text of exactly 4096 characters has one entry, yet pos 4096 divides to 1; the limit keeps
    // stretch 0 and counts all of it.
    const std::size_t stretch = std::min(pos / Stride, before_.empty() ? 0 : before_.size() - 1);
    if (before_.empty())
        return 0;
    return before_[stretch] + CountIn(std::string_view(original_).substr(stretch * Stride, pos - stretch * Stride));
}

}  // namespace nuvik
