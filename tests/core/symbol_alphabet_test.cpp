// The alphabet, its codes and labels, and the kept characters.
#include <gtest/gtest.h>

#include "core/symbol_alphabet.h"

namespace nuvik {
namespace {

// The expected order is spelled out here, apart from the table, so moving a symbol fails the test
// instead of passing unnoticed.
TEST(SymbolAlphabet, TheCodeTable)
{
    const std::string_view order = " ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#";
    // An assertion that stops the test, because the loop indexes the string with every slot below
    // SymbolCount.
    ASSERT_EQ(order.size(), std::size_t{SymbolCount});
    for (int slot = 0; slot < SymbolCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(SymbolAlphabet[static_cast<std::size_t>(slot)].slot, slot);
        EXPECT_EQ(CharOfSlot(slot), order[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(SlotOfChar(static_cast<unsigned char>(order[static_cast<std::size_t>(slot)])), slot);
        EXPECT_EQ(RowOfSlot(slot), slot + 1);
    }
    struct Row {
        int slot;
        const char* label;
        const char* code;
    };
    // A code is the slot in five binary digits, highest first: 13 is 8 + 4 + 1, so M has 01101.
    for (const Row& r : {Row{0, "SPACE", "00000"}, Row{1, "A", "00001"}, Row{2, "B", "00010"}, Row{13, "M", "01101"},
                         Row{26, "Z", "11010"}, Row{27, ".", "11011"}, Row{28, ",", "11100"}, Row{29, ":", "11101"},
                         Row{30, "-", "11110"}, Row{31, "#", "11111"}}) {
        EXPECT_EQ(LabelOfSlot(r.slot), r.label);
        EXPECT_EQ(CodeOfSlot(r.slot), r.code);
    }
}

TEST(SymbolAlphabet, OnlyTheThirtyTwoSymbolsHaveASlot)
{
    int withSlot = 0;
    for (int b = 0; b < 256; ++b)
        withSlot += SlotOfChar(static_cast<unsigned char>(b)) != NoSlot;
    EXPECT_EQ(withSlot, 32);
    // The cast matters for bytes from 0x80 up, which are negative where char is signed. Digits and
    // umlauts have no slot although the cleaning keeps them.
    for (char c : std::string_view("a[07\xC4\xDF/;\xA0"))
        EXPECT_EQ(SlotOfChar(static_cast<unsigned char>(c)), NoSlot) << int(c);
}

// What the cleaning keeps: the symbols, the digits, the umlauts and sharp s of Windows-1252.
TEST(SymbolAlphabet, KeptCharsAreTheSymbolsDigitsUmlautsAndSharpS)
{
    const std::string_view kept = " ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#0123456789\xC4\xD6\xDC\xE4\xF6\xFC\xDF";
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        // Compared for equality, so a byte wrongly kept fails as well as one wrongly dropped.
        EXPECT_EQ(IsKeptChar(c), kept.find(static_cast<char>(c)) != std::string_view::npos) << b;
    }
}

}  // namespace
}  // namespace nuvik
