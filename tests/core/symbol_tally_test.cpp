// The symbol tally and the texts of the count column.
#include <gtest/gtest.h>

#include <numeric>

#include "core/bit_encoder.h"
#include "core/symbol_tally.h"

#include "tests/support/text_fixtures.h"

namespace nuvik {
namespace {

// Rows count from 1, so the text of a row is at index row - 1.
std::vector<std::string> CountColumn(const SymbolCounters& counts)
{
    std::vector<std::string> column;
    for (int row = 1; row <= 32; ++row)
        column.push_back(CountTextOfRow(counts, row));
    return column;
}

TEST(CountSymbols, CountsOnlySymbolsWithinWorkLen)
{
    struct Case {
        std::string text;
        std::size_t workLen;
        // Rows left out here are expected to read "0", so a stray count in any of them fails too.
        std::map<int, std::string> nonZeroRows;
    };
    // A row is the symbol's slot plus one: L has slot 12, and its three occurrences in HALLO WELT.
    // stand in row 13. With a work length of 2, the C of ABC is not counted.
    const std::vector<Case> cases = {
        {"", 0, {}},
        {"ANYTHING", 0, {}},
        {"HALLO WELT.",
         11,
         {{1, "1"}, {2, "1"}, {6, "1"}, {9, "1"}, {13, "3"}, {16, "1"}, {21, "1"}, {24, "1"}, {28, "1"}}},
        {"A1a", 3, {{2, "1"}}},
        {"ABC", 2, {{2, "1"}, {3, "1"}}},
        {"#-:,.\r\n\x80\xFF", 9, {{28, "1"}, {29, "1"}, {30, "1"}, {31, "1"}, {32, "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SymbolCounters counts;
        counts.fill(99);  // a tally starts from zero counters
        CountSymbols(c.text, c.workLen, counts);
        const auto column = CountColumn(counts);
        for (int row = 1; row <= 32; ++row) {
            const auto it = c.nonZeroRows.find(row);
            EXPECT_EQ(column[static_cast<std::size_t>(row - 1)], it == c.nonZeroRows.end() ? "0" : it->second)
                << "row " << row;
        }
    }
}

// 65535 is the largest 16-bit value, and one more A would wrap to 0. The counters are reused
// without clearing, so a second tally that added to the first would show 131071.
TEST(CountSymbols, CountsPastSixteenBitsWithoutWrapping)
{
    SymbolCounters counts{};
    CountSymbols(std::string(65535, 'A'), 65535, counts);
    EXPECT_EQ(CountTextOfRow(counts, 2), "65535");
    CountSymbols(std::string(65536, 'A') + "B", 65537, counts);
    EXPECT_EQ(CountTextOfRow(counts, 2), "65536");
    EXPECT_EQ(CountTextOfRow(counts, 3), "1");
    EXPECT_EQ(CountTextOfRow(counts, 1), "0");
}

TEST(CountSymbols, FiveTimesTheCountsIsTheCodeLength)
{
    std::mt19937 rng(3);
    for (int round = 0; round < 50; ++round) {
        const std::string text = testing::RandomBytes(rng, static_cast<std::size_t>(round) * 37);
        // For texts of seven bytes or more the work length stops short of the end, so both
        // functions must respect it: 37 bytes give 37 - 5 = 32.
        const std::size_t workLen = text.size() - text.size() / 7;
        SymbolCounters counts{};
        CountSymbols(text, workLen, counts);
        std::string code;
        EncodeText(text, workLen, code, nullptr);
        // Bytes without a slot add nothing to either side. The 64-bit start value keeps the sum in
        // 64 bits.
        EXPECT_EQ(5 * std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}), code.size());
    }
}

}  // namespace
}  // namespace nuvik
