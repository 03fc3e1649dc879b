// Counting symbols with a byte histogram.
#include "core/symbol_tally.h"

#include <algorithm>

namespace nuvik {

void CountSymbols(std::string_view text, std::size_t length, SymbolCounters& counts)
{
    counts.fill(0);
    AddSymbolCounts(text.substr(0, std::min(length, text.size())), counts);
}

void AddSymbolCounts(std::string_view text, SymbolCounters& counts)
{
    // Four histograms side by side, so that a run of one byte does not make
    // every increment wait for the one before.
    std::array<std::array<std::uint64_t, 256>, 4> histograms{};
    const std::size_t quads = text.size() / 4 * 4;
    for (std::size_t i = 0; i < quads; i += 4) {
        ++histograms[0][static_cast<unsigned char>(text[i])];
        ++histograms[1][static_cast<unsigned char>(text[i + 1])];
        ++histograms[2][static_cast<unsigned char>(text[i + 2])];
        ++histograms[3][static_cast<unsigned char>(text[i + 3])];
    }
    for (std::size_t i = quads; i < text.size(); ++i)
        ++histograms[0][static_cast<unsigned char>(text[i])];

    for (const SymbolEntry& entry : SymbolAlphabet) {
        const auto byte = static_cast<unsigned char>(entry.symbol);
        for (const auto& histogram : histograms)
            counts[static_cast<std::size_t>(entry.slot)] += histogram[byte];
    }
}

std::string CountTextOfRow(const SymbolCounters& counts, int row)
{
    return std::to_string(counts[static_cast<std::size_t>(row - 1)]);
}

}  // namespace nuvik
