// The fast paths of decode and group against the byte-by-byte path: the same
// output for any layout and any cut into pieces, and the same verdict on
// every bad byte at every place of a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/five_groups.h"
#include "core/symbol_alphabet.h"

#include "cli/code_reading.h"

#include "tests/support/simd_levels.h"

namespace nuvik::testing {
namespace {

using cli::CodeOutput;
using cli::CodeState;

// What decode or group must give: the digits alone, read five at a time or grouped.
std::string Expected(const std::string& code, CodeOutput output)
{
    // Digits are picked out with no regard to layout, so the expected result depends on nothing
    // but their sequence: "000 01\n00010" and "0000100010" must give the same.
    std::string digits;
    for (char c : code)
        if (c == '0' || c == '1')
            digits += c;
    if (output == CodeOutput::Group)
        return GroupInFives(digits);
    std::string text;
    // One to four digits left at the end make no symbol: 13 digits give two symbols and the last
    // three are dropped. A group such as "00010" is read in base 2 and becomes slot 2.
    for (std::size_t i = 0; i + 5 <= digits.size(); i += 5)
        text += CharOfSlot(std::stoi(digits.substr(i, 5), nullptr, 2));
    return text;
}

// Feeds `code` to WriteCode piece by piece and joins what comes out. `cuts` holds the end offset
// of each piece, in ascending order; the last one must be code.size(), or the tail is never read.
std::string Write(const std::string& code, const std::vector<std::size_t>& cuts, CodeOutput output, SimdLevel level)
{
    std::string out;
    // One state serves all the pieces, so that a group begun in one piece is completed in the
    // next. A fresh state per piece would lose the count of five at each cut.
    CodeState state;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        const std::string_view piece = std::string_view(code).substr(from, cut - from);
        // The room is sized from this piece alone, so the bound must also cover digits carried
        // over from earlier pieces. WriteCode returns the end of what it wrote, and the difference
        // to the start is the length.
        std::string room(cli::CodeOutputBound(piece.size()), '\0');
        out.append(room.data(),
                   static_cast<std::size_t>(cli::WriteCode(piece, state, output, room.data(), level) - room.data()));
        from = cut;
    }
    // Comes once, after the last piece: what the state still holds back is written here, and
    // nothing is appended if the returned pointer equals `end`.
    char end[8];
    out.append(end, static_cast<std::size_t>(cli::FinishCode(state, output, end) - end));
    return out;
}

// Runs of every kind the fast paths meet: digit blocks, regular groups,
// groups out of step, and line breaks, tabs and stray blanks between them.
std::string RandomCode(std::mt19937& rng, std::size_t symbols)
{
    std::string code;
    const auto digit = [&] { return static_cast<char>('0' + rng() % 2); };
    // A group and its blank take six characters. The last run may overshoot: 400 symbols give at
    // least 2400 characters and at most 2600.
    while (code.size() < symbols * 6) {
        // Kinds 0 and 1 are plain digits, 2 and 3 have a blank after every fifth digit, 4 has its
        // blanks after three digits and then after every six. Kind 5 adds nothing but the gap.
        const auto kind = static_cast<unsigned>(rng() % 6);
        const std::size_t length = rng() % 200;
        for (std::size_t i = 0; i < length; ++i) {
            if (kind <= 1)
                code += digit();
            else if (kind <= 3)
                code += (i % 6 == 5) ? ' ' : digit();
            else if (kind == 4)
                code += (i % 7 == 3) ? ' ' : digit();
        }
        // With the empty gap two runs touch, so the layout changes without any separator and a
        // group may span both.
        static const char* const gaps[] = {"\n", "\r\n", "\t", " ", "  ", "\r", ""};
        code += gaps[rng() % 7];
    }
    return code;
}

TEST(CodeReading, EveryPathWritesWhatTheDigitsSay)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 40; ++round) {
        std::string code = RandomCode(rng, 400);
        std::vector<std::size_t> cuts;
        // The first cut is 0, which makes the first piece empty; the others hold 1 to 300 bytes.
        for (std::size_t at = 0; at < code.size(); at += 1 + rng() % 300)
            cuts.push_back(at);
        cuts.push_back(code.size());
        for (CodeOutput output : {CodeOutput::Decode, CodeOutput::Group}) {
            const std::string expected = Expected(code, output);
            for (SimdLevel level : SupportedLevels()) {
                SCOPED_TRACE(std::string(NameOf(level)) + " round " + std::to_string(round));
                EXPECT_EQ(Write(code, {code.size()}, output, level), expected);
                EXPECT_EQ(Write(code, cuts, output, level), expected);
            }
        }
    }
}

TEST(CodeReading, PiecesCutAnywhereGiveTheWholeResult)
{
    // A block code and a grouped one, cut at every place of the first 130 bytes.
    std::mt19937 rng(8);
    std::string block, grouped;
    for (int i = 0; i < 300; ++i)
        block += static_cast<char>('0' + rng() % 2);
    grouped = GroupInFives(block);
    // Cut 0 tests an empty first piece, and as both codes are longer than 130 bytes, the second
    // piece is never empty.
    for (const std::string& code : {block, grouped})
        for (CodeOutput output : {CodeOutput::Decode, CodeOutput::Group})
            for (SimdLevel level : SupportedLevels())
                for (std::size_t cut = 0; cut < 130; ++cut)
                    ASSERT_EQ(Write(code, {cut, code.size()}, output, level), Expected(code, output))
                        << NameOf(level) << " cut at " << cut;
}

TEST(CodeReading, EveryBadByteAtEveryPlaceIsFound)
{
    std::mt19937 rng(3);
    std::string block;
    for (int i = 0; i < 200; ++i)
        block += static_cast<char>('0' + rng() % 2);
    // In the third code a line break takes the place of one digit: 201 bytes, but 199 digits, so a
    // count that included layout would show.
    for (const std::string& code : {block, GroupInFives(block), std::string(block).replace(70, 1, "\r\n")}) {
        for (SimdLevel level : SupportedLevels()) {
            std::uint64_t bits = 0;
            EXPECT_TRUE(cli::CheckCodeBytes(code, bits, level));
            EXPECT_EQ(bits, static_cast<std::uint64_t>(std::count(code.begin(), code.end(), '0') +
                                                       std::count(code.begin(), code.end(), '1')));
            // The shortest code has 200 bytes, so each place up to 139 exists in all three.
            for (std::size_t at = 0; at < 140; ++at) {
                // '2' follows directly on the valid digits, '\xC3' has its top bit set, and '\x0B'
                // lies between line feed and carriage return, where a check for the range from tab
                // to carriage return would let it pass.
                for (char bad : {'x', '2', '\0', '\xC3', '\x0B'}) {
                    std::string broken = code;
                    broken[at] = bad;
                    std::uint64_t counted = 0;
                    ASSERT_FALSE(cli::CheckCodeBytes(broken, counted, level)) << NameOf(level) << " at " << at;
                }
            }
        }
    }
}

TEST(CodeReading, TheExactReadingNamesByteOffsetsAndCharacters)
{
    struct Case {
        std::string input;
        cli::Encoding encoding;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"0→", cli::Encoding::Utf8, "'→' bei Offset 1 (Zeile 1, Spalte 2)"},
        {"00\xC2\xA0", cli::Encoding::Utf8, "U+00A0 bei Offset 2"},
        {"\xEF\xBB\xBF"
         "00001 x",
         cli::Encoding::Utf8, "'x' bei Offset 9 (Zeile 1, Spalte 7)"},
        {"01\r\n\a", cli::Encoding::Utf8, "Steuerzeichen bei Offset 4 (Zeile 2, Spalte 1)"},
        {"0\x80", cli::Encoding::Cp1252, "'€' bei Offset 1"},
        {"\xEF\xBB\xBF", cli::Encoding::Cp1252, "'ï' bei Offset 0"},
        // Characters that begin like a byte order mark and are none.
        {"\xEF\xBC\x91", cli::Encoding::Utf8, "'１' bei Offset 0 (Zeile 1, Spalte 1)"},
        {"\xEF\xBB\x80", cli::Encoding::Utf8, "'ﻀ' bei Offset 0 (Zeile 1, Spalte 1)"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF", cli::Encoding::Utf8, "U+FEFF bei Offset 3 (Zeile 1, Spalte 1)"},
    };
    for (const Case& c : cases) {
        // Line, column and unfinished characters belong to one input, so each case needs its own
        // object. The views passed to Read point at the loop's variable and end with each round.
        cli::CodePlaces places(c.encoding);
        try {
            // Byte by byte, so a character cut between pieces is put together.
            for (char b : c.input)
                places.Read(std::string_view(&b, 1));
            places.Finish(false);
            ADD_FAILURE() << "no error for " << c.input;
        } catch (const cli::CommandError& e) {
            // The case gives only the part with character and place, so the wording around it may
            // change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace nuvik::testing
