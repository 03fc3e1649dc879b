// Counting how often each of the 32 symbols occurs in a text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/symbol_alphabet.h"

namespace nuvik {

// One counter per slot. Full width: no counter wraps, whatever the text's size.
using SymbolCounters = std::array<std::uint64_t, SymbolCount>;

// Counts the symbols among the first WorkLen characters of WorkText into
// SymbolCounts, starting from zero counters. Every byte that is not a symbol
// counts nothing. A WorkLen past the end of the text counts up to its end.
void CountSymbols(std::string_view WorkText, std::size_t WorkLen, SymbolCounters& SymbolCounts);

// Adds the symbols of `text` to `counts`, for counting a text in pieces.
void AddSymbolCounts(std::string_view text, SymbolCounters& counts);

// The text of the count column in table row `row` (1 to 32): the counter of
// slot row - 1 in decimal.
std::string CountTextOfRow(const SymbolCounters& counts, int row);

}  // namespace nuvik
