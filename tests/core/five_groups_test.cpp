// The five-group layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/five_groups.h"

namespace nuvik {
namespace {

// Takes its text by value, so the grouped string stays as it was for the checks that follow.
std::string WithoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// A blank comes with the digit that opens the next group, not with the one that fills a group:
// five digits give "00001", six give "00001 0".
TEST(GroupInFives, PrefixesOfTheCodeOfAbcd)
{
    const std::string code = "00001000100001100100";
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, ""},
        {1, "0"},
        {5, "00001"},
        {6, "00001 0"},
        {10, "00001 00010"},
        {11, "00001 00010 0"},
        {15, "00001 00010 00011"},
        {16, "00001 00010 00011 0"},
        {20, "00001 00010 00011 00100"},
    };
    for (const auto& [n, grouped] : cases)
        EXPECT_EQ(GroupInFives(code.substr(0, n)), grouped) << n;
}

TEST(GroupInFives, EveryLengthGroupsExactlyAlsoPastSixteenBits)
{
    std::string code;
    for (std::size_t n = 0; n < 400; ++n) {
        const std::string grouped = GroupInFives(code);
        ASSERT_EQ(grouped.size(), GroupedLength(n));
        ASSERT_EQ(WithoutBlanks(grouped), code);
        // Five digits and a blank repeat every six characters, so the blanks are at the indexes 5,
        // 11, 17 and so on.
        for (std::size_t i = 0; i < grouped.size(); ++i)
            ASSERT_EQ(grouped[i] == ' ', (i + 1) % 6 == 0) << n << " at " << i;
        // The comparison adds 0 or 1 to '0', which makes a '1' of each digit whose index is a
        // multiple of three.
        code += static_cast<char>('0' + (n * 7 % 3 == 0));
    }
    // With their blanks, 54613 digits make 65535 characters and 54614 make 65536, so these two lie
    // on either side of the sixteen-bit limit.
    for (std::size_t n : {54610u, 54613u, 54614u, 327675u, 1000001u}) {
        std::string longCode(n, '0');
        for (std::size_t i = 0; i < n; i += 3)
            longCode[i] = '1';
        const std::string grouped = GroupInFives(longCode);
        EXPECT_EQ(grouped.size(), n + (n - 1) / 5);
        EXPECT_NE(grouped.back(), ' ');
        EXPECT_EQ(grouped.find("  "), std::string::npos);
        EXPECT_EQ(WithoutBlanks(grouped), longCode);
    }
}

TEST(GroupInFives, GroupingInPiecesMatchesGroupingAtOnce)
{
    const std::string code = "0101100111000111101010101";
    for (std::size_t cut = 0; cut <= code.size(); ++cut) {
        std::string pieces;
        // The middle argument is the number of digits already written, which tells where in a
        // group the piece starts. With a cut at 5, the seam must get exactly one blank.
        AppendGroupedInFives(std::string_view(code).substr(0, cut), 0, pieces);
        AppendGroupedInFives(std::string_view(code).substr(cut), cut, pieces);
        EXPECT_EQ(pieces, GroupInFives(code)) << cut;
    }
}

}  // namespace
}  // namespace nuvik
