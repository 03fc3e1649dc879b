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

// Counts the symbols among the first `length` characters of `text` into
// `counts`, starting from zero counters. Every byte that is not a symbol
// counts nothing. A `length` past the end of the text counts up to its end.
void CountSymbols(std::string_view text, std::size_t length, SymbolCounters& counts);

// Adds the symbols of `text` to `counts`, for counting a text in pieces.
void AddSymbolCounts(std::string_view text, SymbolCounters& counts);

// The text of the count column in table row `row` (1 to 32): the counter of
// slot row - 1 in decimal.
std::string CountTextOfRow(const SymbolCounters& counts, int row);

}  // namespace nuvik
