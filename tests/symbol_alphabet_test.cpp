// The alphabet, its codes and labels, and the kept characters.
#include <gtest/gtest.h>

#include <bitset>

#include "core/symbol_alphabet.h"

namespace nuvik {
namespace {

// Pins the 32-symbol table from both sides: from slot to character, five-bit code, label and grid
// row, and from byte back to slot or NoSlot. The loops over bytes run through all 256 values, so
// one symbol too many or too few changes a total.
TEST(SymbolAlphabet, SlotsCodesAndLabelsFollowTheSlotOrder)
{
    // A character's index in this string is its slot, and its code is that index in five binary
    // digits: Z is 26, which gives 11010.
    const std::string order = " ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#";
    ASSERT_EQ(order.size(), 32u);
    for (int slot = 0; slot < SymbolCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(SymbolAlphabet[static_cast<std::size_t>(slot)].slot, slot);
        EXPECT_EQ(CharOfSlot(slot), order[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(CodeOfSlot(slot), std::bitset<5>(static_cast<unsigned>(slot)).to_string());
        EXPECT_EQ(SlotOfChar(static_cast<unsigned char>(CharOfSlot(slot))), slot);
        EXPECT_EQ(LabelOfSlot(slot), slot == 0 ? "SPACE" : std::string(1, CharOfSlot(slot)));
        EXPECT_EQ(RowOfSlot(slot), slot + 1);
    }
    EXPECT_EQ(CharOfSlot(0), ' ');
    EXPECT_EQ(CodeOfSlot(26), "11010");
    EXPECT_EQ(CodeOfSlot(27), "11011");
    EXPECT_EQ(CodeOfSlot(31), "11111");
}

TEST(SymbolAlphabet, OnlyTheThirtyTwoSymbolsHaveASlot)
{
    int withSlot = 0;
    for (int b = 0; b < 256; ++b)
        withSlot += SlotOfChar(static_cast<unsigned char>(b)) != NoSlot;
    EXPECT_EQ(withSlot, 32);
    // Digits and umlauts are kept characters yet have no slot, so they have to be spelled in
    // letters before they can be coded.
    for (char c : std::string_view("a[07\xC4\xDF/;\xA0"))
        EXPECT_EQ(SlotOfChar(static_cast<unsigned char>(c)), NoSlot) << int(c);
}

TEST(SymbolAlphabet, KeptCharsAreTheSymbolsDigitsUmlautsAndSharpS)
{
    int kept = 0;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const bool expected = SlotOfChar(c) != NoSlot || (c >= '0' && c <= '9') || c == 0xC4 ||
                              c == 0xD6 || c == 0xDC || c == 0xDF || c == 0xE4 || c == 0xF6 || c == 0xFC;
        EXPECT_EQ(IsKeptChar(c), expected) << b;
        kept += IsKeptChar(c);
        if (b < 32) {
            EXPECT_FALSE(IsKeptChar(c));
        }
    }
    // 32 symbols, 10 digits and 7 German letters make 49.
    EXPECT_EQ(kept, 49);
    for (char c : std::string_view("a\xE9/;!\xA0\t\r\n"))
        EXPECT_FALSE(IsKeptChar(static_cast<unsigned char>(c))) << int(c);
    EXPECT_TRUE(IsKeptChar(0xFC));
    EXPECT_TRUE(IsKeptChar(' '));
}

}  // namespace
}  // namespace nuvik
