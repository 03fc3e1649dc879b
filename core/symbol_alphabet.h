// The 32-symbol alphabet, its code table and the set of characters the cleaner keeps.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace nuvik {

inline constexpr int SymbolCount = 32;

// One symbol of the alphabet. The slot fixes everything else: the code is the
// slot in five binary digits and the row in the code table is slot + 1.
struct SymbolEntry {
    int slot;
    char symbol;
    std::string_view label;  // what the code table shows: the symbol, or "SPACE"
    std::string_view code;   // five characters '0'/'1', most significant first
};

// Slot order: space, A to Z, then . , : - # (not their byte order).
inline constexpr std::array<SymbolEntry, SymbolCount> SymbolAlphabet{{
    {0, ' ', "SPACE", "00000"}, {1, 'A', "A", "00001"},  {2, 'B', "B", "00010"},  {3, 'C', "C", "00011"},
    {4, 'D', "D", "00100"},     {5, 'E', "E", "00101"},  {6, 'F', "F", "00110"},  {7, 'G', "G", "00111"},
    {8, 'H', "H", "01000"},     {9, 'I', "I", "01001"},  {10, 'J', "J", "01010"}, {11, 'K', "K", "01011"},
    {12, 'L', "L", "01100"},    {13, 'M', "M", "01101"}, {14, 'N', "N", "01110"}, {15, 'O', "O", "01111"},
    {16, 'P', "P", "10000"},    {17, 'Q', "Q", "10001"}, {18, 'R', "R", "10010"}, {19, 'S', "S", "10011"},
    {20, 'T', "T", "10100"},    {21, 'U', "U", "10101"}, {22, 'V', "V", "10110"}, {23, 'W', "W", "10111"},
    {24, 'X', "X", "11000"},    {25, 'Y', "Y", "11001"}, {26, 'Z', "Z", "11010"}, {27, '.', ".", "11011"},
    {28, ',', ",", "11100"},    {29, ':', ":", "11101"}, {30, '-', "-", "11110"}, {31, '#', "#", "11111"},
}};

// The 49 characters the cleaner lets through its first test: the 32 symbols,
// the digits, and the umlauts and sharp s that it writes out (Windows-1252).
inline constexpr std::string_view KeptChars = " #,-.:ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\xC4\xD6\xDC\xDF\xE4\xF6\xFC";

// SlotOfChar gives this for the 224 bytes that are not symbols.
inline constexpr int NoSlot = -1;

namespace detail {

constexpr std::array<std::int8_t, 256> MakeSlotTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(NoSlot);
    for (const SymbolEntry& entry : SymbolAlphabet)
        table[static_cast<unsigned char>(entry.symbol)] = static_cast<std::int8_t>(entry.slot);
    return table;
}

constexpr std::array<bool, 256> MakeKeptTable()
{
    std::array<bool, 256> table{};
    for (char c : KeptChars)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

inline constexpr std::array<std::int8_t, 256> SlotTable = MakeSlotTable();
inline constexpr std::array<bool, 256> KeptTable = MakeKeptTable();

}  // namespace detail

// The slot of symbol c, or NoSlot. Matches the exact byte: 'a' has no slot.
constexpr int SlotOfChar(unsigned char c) { return detail::SlotTable[c]; }

// Callers pass slots 0 to 31 only.
constexpr char CharOfSlot(int slot) { return SymbolAlphabet[static_cast<std::size_t>(slot)].symbol; }
constexpr std::string_view CodeOfSlot(int slot) { return SymbolAlphabet[static_cast<std::size_t>(slot)].code; }
constexpr std::string_view LabelOfSlot(int slot) { return SymbolAlphabet[static_cast<std::size_t>(slot)].label; }

// The symbol's row in the code table; row 0 holds the column headers.
constexpr int RowOfSlot(int slot) { return slot + 1; }

constexpr bool IsKeptChar(unsigned char c) { return detail::KeptTable[c]; }

}  // namespace nuvik
