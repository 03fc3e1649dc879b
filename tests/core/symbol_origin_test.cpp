// Where a cleaned symbol came from: its character in the text before the clean, and what was dropped after it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/input_cleaning.h"
#include "core/symbol_origin.h"

namespace nuvik {
namespace {

TEST(SymbolOrigin, NamesTheCharacterOfEverySymbolAndTheDroppedOnesAfterIt)
{
    struct Case {
        const char* text;
        std::size_t symbol;
        std::size_t pos, letter, letters;
        std::size_t droppedFrom, droppedTo;
    };
    const Case cases[] = {
        {"Am 2024!", 4, 3, 1, 4, 4, 4},   // the W of ZWEI, the first 2's word
        {"Am 2024!", 18, 6, 3, 4, 7, 8},  // the R of VIER, then the dropped !
        {"a\xE4"
         "b",
         2, 1, 1, 2, 2, 2},  // the E of AE, from the ä
        {"Stra\xDF"
         "e",
         5, 4, 1, 2, 5, 5},                // the Z of SZ
        {"x\r\n\r\ny", 0, 0, 0, 1, 1, 5},  // the line breaks are dropped after the x
        {"\xE9t\xE9", 0, 1, 0, 1, 2, 3},   // é dropped in front and behind the T
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SymbolOrigin origin{std::string(c.text)};
        const SymbolOrigin::Source source = origin.SourceOf(c.symbol);
        EXPECT_EQ(source.pos, c.pos);
        EXPECT_EQ(source.letter, c.letter);
        EXPECT_EQ(source.letters, c.letters);
        EXPECT_EQ(origin.DroppedAfter(c.symbol), std::pair(c.droppedFrom, c.droppedTo));
    }
}

// Against the cleaning itself, at every symbol of random texts long enough to cross several
// stretches of the index: each symbol is its character's cleaned form at its letter.
TEST(SymbolOrigin, AgreesWithTheCleaningAtEverySymbol)
{
    std::mt19937 random(7);
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, SymbolOrigin::Stride - 1, SymbolOrigin::Stride,
                                     3 * SymbolOrigin::Stride + 17}) {
        std::string text(length, '\0');
        for (char& c : text)
            c = random() % 4 == 0 ? "a1\xE4\xDF "[random() % 5] : static_cast<char>(random() % 256);
        std::string cleaned;
        AppendCleaned(text, cleaned);
        const SymbolOrigin origin{text};
        ASSERT_EQ(origin.SymbolCount(), cleaned.size()) << length;
        std::size_t last = 0;
        for (std::size_t i = 0; i < cleaned.size(); ++i) {
            const SymbolOrigin::Source source = origin.SourceOf(i);
            std::string form;
            AppendCleaned(std::string_view(text).substr(source.pos, 1), form);
            ASSERT_EQ(form.size(), source.letters);
            ASSERT_EQ(form[source.letter], cleaned[i]) << "symbol " << i << " of " << length;
            ASSERT_GE(source.pos, last);
            ASSERT_EQ(origin.SymbolAt(source.pos) + source.letter, i);
            last = source.pos;
        }
        EXPECT_EQ(origin.SymbolAt(length), cleaned.size());
    }
}

}  // namespace
}  // namespace nuvik
