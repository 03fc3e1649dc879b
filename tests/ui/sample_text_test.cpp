// The sample text of the input box meets the figures of its design.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/sample_text.h"

namespace nuvikcode_unit {
namespace {

// Cuts the sample text into its lines, then sorts the characters of each line into classes, so
// that size, line lengths and character mix can be checked as totals. Umlauts and sharp s are one
// byte each here, so sizes in bytes are also counts of characters. The figures depend on each
// other: a change to the text moves several of them at once.
TEST(SampleText, MeetsTheDesignedFigures)
{
    const std::string_view box = SampleText;
    EXPECT_EQ(box.size(), 1724u);
    ASSERT_TRUE(box.ends_with("\r\n"));  // the last line too ends in a line break

    std::vector<std::string_view> lines;
    // As the text ends in a line break, start lands exactly on the size after the last line, and
    // no empty thirtieth line is added.
    for (std::size_t start = 0; start < box.size();) {
        const std::size_t end = box.find("\r\n", start);
        ASSERT_NE(end, std::string_view::npos);
        lines.push_back(box.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 29u);

    std::size_t characters = 0, upper = 0, lower = 0, digits = 0, umlauts = 0, sharpS = 0, colons = 0, endInBlank = 0;
    std::vector<std::string> numbers;
    std::set<char> digitsUsed;
    for (std::string_view line : lines) {
        EXPECT_GE(line.size(), 24u) << line;
        EXPECT_LE(line.size(), 66u) << line;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos);
        characters += line.size();
        endInBlank += line.ends_with(' ');
        std::string number;
        for (char ch : line) {
            // A plain char may be signed; 0xE4 would then compare as a negative number and miss
            // the umlaut case.
            const auto c = static_cast<unsigned char>(ch);
            if (c >= '0' && c <= '9') {
                number += ch;
                digitsUsed.insert(ch);
                ++digits;
                continue;
            }
            if (!number.empty())
                numbers.push_back(number), number.clear();
            if (c >= 'A' && c <= 'Z')
                ++upper;
            else if (c >= 'a' && c <= 'z')
                ++lower;
            else if (c == 0xE4 || c == 0xF6 || c == 0xFC)
                ++umlauts;
            else if (c == 0xDF)
                ++sharpS;
            else if (c == ':')
                ++colons;
            else
                EXPECT_NE(std::string_view(" .,-").find(ch), std::string_view::npos) << "unexpected sign " << int(c);
        }
        // A number at the very end of a line has no character after it to close it.
        if (!number.empty())
            numbers.push_back(number);
    }
    // 1666 characters and 29 line breaks of two bytes each give the 1724 bytes checked at the top.
    EXPECT_EQ(characters, 1666u);
    EXPECT_EQ(upper, 105u);
    EXPECT_EQ(lower, 1233u);
    EXPECT_EQ(digits, 34u);
    EXPECT_EQ(numbers.size(), 15u);
    for (const std::string& n : numbers)
        EXPECT_TRUE(n.size() == 1 || n.size() == 2 || n.size() == 4) << n;
    EXPECT_EQ(digitsUsed, (std::set<char>{'0', '1', '2', '4', '7', '8', '9'}));
    EXPECT_EQ(umlauts, 17u);
    EXPECT_EQ(sharpS, 2u);
    EXPECT_EQ(colons, 1u);
    EXPECT_EQ(endInBlank, 22u);
}

}  // namespace
}  // namespace nuvikcode_unit
