// Shannon entropy and Huffman code lengths of a tally.
#include "cli/code_statistics.h"

#include <queue>

#include <cmath>
#include <functional>
#include <vector>

namespace nuvik::cli {

CodeStatistics StatisticsOf(const SymbolCounters& counts)
{
    CodeStatistics s;
    for (std::uint64_t c : counts)
        s.symbols += c;
    s.bits = 5 * s.symbols;
    if (s.symbols == 0)
        return s;

    const double n = static_cast<double>(s.symbols);
    std::vector<std::uint64_t> weights;
    for (std::uint64_t c : counts)
        if (c > 0) {
            const double p = static_cast<double>(c) / n;
            s.entropy -= p * std::log2(p);
            weights.push_back(c);
        }

    // The average length of an optimal prefix code is the sum of the merged
    // weights of Huffman's construction, divided by the number of symbols.
    if (weights.size() == 1) {
        s.huffmanLength = 1;
    } else {
        std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> queue(weights.begin(),
                                                                                             weights.end());
        std::uint64_t total = 0;
        while (queue.size() > 1) {
            const std::uint64_t a = queue.top();
            queue.pop();
            const std::uint64_t b = queue.top();
            queue.pop();
            total += a + b;
            queue.push(a + b);
        }
        s.huffmanLength = static_cast<double>(total) / n;
    }
    s.redundancyToEntropy = 5 - s.entropy;
    s.redundancyToHuffman = 5 - s.huffmanLength;
    return s;
}

}  // namespace nuvik::cli
