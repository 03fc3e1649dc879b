// Figures about a tally: entropy, the optimal prefix code's average length, and the fixed code's redundancy.
#pragma once

#include <cstdint>

#include "core/symbol_tally.h"

namespace nuvik::cli {

struct CodeStatistics {
    std::uint64_t symbols = 0;
    std::uint64_t bits = 0;          // five per symbol
    double entropy = 0;              // bits per symbol
    double huffmanLength = 0;        // average bits per symbol of an optimal prefix code
    double redundancyToEntropy = 0;  // 5 - entropy
    double redundancyToHuffman = 0;  // 5 - huffmanLength
};

// An empty tally gives zeros throughout. With a single distinct symbol the
// entropy is 0 and the optimal prefix code still spends one bit per symbol.
CodeStatistics StatisticsOf(const SymbolCounters& counts);

}  // namespace nuvik::cli
