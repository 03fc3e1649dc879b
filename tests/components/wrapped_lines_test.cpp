// Where a text box wraps its lines, and that an edit re-breaks them as a fresh layout would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "components/wrapped_lines.h"

#include "tests/support/text_fixtures.h"

namespace components {
namespace {

// The lines as their characters, a paragraph's end marked with '|'.
std::vector<std::string> Shown(const WrappedLines& lines, const std::string& text)
{
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < lines.Count(); ++i)
        shown.push_back(text.substr(lines.Start(i), lines.End(i) - lines.Start(i)) +
                        (lines.EndsParagraph(i) ? "|" : ""));
    return shown;
}

TEST(WrappedLines, BreaksAtBlanksAndLineBreaks)
{
    const struct {
        const char* text;
        std::size_t columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 5, {"|"}},
        {"abcde", 5, {"abcde|"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl|"}},  // a word longer than the line
        {"ab cd ef", 5, {"ab cd ", "ef|"}},              // the blank after a full line hangs
        {"ab cdefghij", 5, {"ab ", "cdefg", "hij|"}},
        {"ab\r\ncd", 5, {"ab|", "cd|"}},
        {"ab\r\n", 5, {"ab|", "|"}},
        {"a\nb\rc", 5, {"a|", "b|", "c|"}},     // lone LF and CR
        {"abcde\r\nf", 5, {"abcde|", "f|"}},    // a full line, then its line break
        {"abc   \r\nd", 4, {"abc   |", "d|"}},  // hanging blanks keep their line break
        {"     x", 3, {"     ", "x|"}},
        {"ab  ", 3, {"ab  |"}},  // blanks hanging to the end
        {"\r\n\r\n", 1, {"|", "|", "|"}},
    };
    for (const auto& c : cases) {
        WrappedLines lines;
        lines.Reset({c.text, {}}, c.columns);
        EXPECT_EQ(Shown(lines, c.text), c.lines) << '"' << c.text << "\" in " << c.columns;
        EXPECT_TRUE(lines.Complete());
    }
}

TEST(WrappedLines, LineOfAPosition)
{
    WrappedLines lines;
    lines.Reset({"abcdefgh\r\nij", {}}, 4);  // abcd | efgh\r\n | ij
    EXPECT_EQ(lines.LineOf(0), 0u);
    EXPECT_EQ(lines.LineOf(3), 0u);
    EXPECT_EQ(lines.LineOf(4), 1u);  // where the line wraps: the next line
    EXPECT_EQ(lines.LineOf(8), 1u);  // before the line break
    EXPECT_EQ(lines.LineOf(10), 2u);
    EXPECT_EQ(lines.LineOf(12), 2u);
}

TEST(WrappedLines, TheTopAloneForAQuickLook)
{
    const std::string text(1000, '0');
    WrappedLines lines;
    lines.ResetTop({text, {}}, 10, 3);
    EXPECT_EQ(lines.Count(), 3u);
    EXPECT_FALSE(lines.Complete());
    lines.Update({text, {}}, {0, 0, {}});  // an edit then lays out the whole text
    EXPECT_EQ(lines.Count(), 100u);
    EXPECT_TRUE(lines.Complete());
}

// Texts made for wrapping: short words, runs of blanks, every kind of line break.
std::string WrapText(std::mt19937& rng, std::size_t pieces)
{
    static const char* const parts[] = {"a", "bc", "defgh", " ", "  ", "\r\n", "\n", "\r", "ijklmnopqrst"};
    std::string text;
    for (std::size_t i = 0; i < pieces; ++i)
        text += parts[rng() % std::size(parts)];
    return text;
}

// Texts of words and blanks with line breaks of every kind, and texts like a code: words of digits
// far longer than a line, with a rare blank or line break, in which an edit in front shifts every
// line behind it.
std::string CodeLikeText(std::mt19937& rng, std::size_t length)
{
    std::string text;
    while (text.size() < length) {
        const auto r = rng() % 100;
        text += r < 2   ? std::string(" ")
                : r < 3 ? std::string("\r\n")
                : r < 4 ? std::string("\n")
                        : std::string(1, "01"[r % 2]);
    }
    return text;
}

// Each line a stretch of the text with its line break, if any, at its end, and the CR LF in front
// of it counted.
void ExpectWholeLines(const WrappedLines& lines, const std::string& text)
{
    std::size_t crlf = 0;
    for (std::size_t line = 0, at = 0; line < lines.Count(); ++line) {
        const std::size_t next = line + 1 < lines.Count() ? lines.Start(line + 1) : text.size();
        ASSERT_LE(lines.Start(line), lines.End(line)) << "line " << line;
        ASSERT_LE(lines.End(line), next) << "line " << line;
        const std::string inside = text.substr(lines.Start(line), lines.End(line) - lines.Start(line));
        ASSERT_EQ(inside.find_first_of("\r\n"), std::string::npos) << "line " << line;
        const std::string lineBreak = text.substr(lines.End(line), next - lines.End(line));
        ASSERT_TRUE(lineBreak.empty() || lineBreak == "\r\n" || lineBreak == "\r" || lineBreak == "\n")
            << "line " << line;
        ASSERT_EQ(lines.EndsParagraph(line), !lineBreak.empty() || line + 1 == lines.Count()) << "line " << line;
        for (; at + 2 <= lines.Start(line); ++at)
            crlf += text.compare(at, 2, "\r\n") == 0;
        ASSERT_EQ(lines.CrLfBefore(line), crlf) << "line " << line;
    }
}

// An edit that cascades through every line behind it (a digit typed into a code in groups)
// re-breaks only the lines ahead of it; the rest are settled in steps, or when read.
TEST(WrappedLines, LinesFarBehindAnEditSettleLater)
{
    const std::string before = "10101 01010 10101 01010 10101 01010 10101 01010 10101";
    std::string text = "1" + before;
    WrappedLines lines;
    lines.Reset({before, {}}, 11);  // two groups a line
    lines.Update({text, {}}, {0, 0, "1"}, 1);
    WrappedLines fresh;
    fresh.Reset({text, {}}, 11);
    EXPECT_FALSE(lines.Settled());
    EXPECT_EQ(lines.SettledCount(), 2u);  // the edit's line and one behind
    ExpectWholeLines(lines, text);
    EXPECT_EQ(Shown(lines, text)[0], Shown(fresh, text)[0]);
    EXPECT_FALSE(lines.Settle({text, {}}, 1));
    EXPECT_EQ(lines.SettledCount(), 4u);
    lines.SettleThrough({text, {}}, 4);
    EXPECT_GT(lines.SettledCount(), 4u);
    lines.SettleAround({text, {}}, text.size());
    EXPECT_TRUE(lines.Settled());
    EXPECT_EQ(Shown(lines, text), Shown(fresh, text));

    // Cut where the edit took the CR of a CR LF: the line left is its LF alone.
    text = "1 \r\n\r\n";
    lines.Reset({text, {}}, 1);
    text.erase(4, 1);
    lines.Update({text, {}}, {4, 1, {}}, 0);
    ExpectWholeLines(lines, text);
}

TEST(WrappedLines, AnEditReBreaksAsAFreshLayoutWould)
{
    std::mt19937 rng(11);
    const std::function<std::string(std::size_t)> kinds[] = {
        [&rng](std::size_t words) { return WrapText(rng, words); },
        [&rng](std::size_t words) { return CodeLikeText(rng, 4 * words); },
    };
    for (const auto& make : kinds)
        for (int round = 0; round < 200; ++round) {
            std::string text = make(rng() % 60);
            const std::size_t columns = 1 + rng() % 9;
            WrappedLines lines;
            lines.Reset({text, {}}, columns);
            for (int e = 0; e < 20; ++e) {
                const std::size_t pos = rng() % (text.size() + 1);
                const std::size_t removed = std::min<std::size_t>(rng() % 6, text.size() - pos);
                const std::string inserted = make(rng() % 3);
                // As the editor does; where not, the edit lays the whole text out anew.
                if (rng() % 8 != 0)
                    lines.SettleAround({text, {}}, pos + removed);
                const nuvik::TextEdit edit{pos, removed, inserted};
                nuvik::testing::ApplyEdit(text, edit);
                // The new text in two pieces, as the box's buffer holds it.
                const std::size_t split = rng() % (text.size() + 1);
                const nuvik::TextView view{std::string_view(text).substr(0, split),
                                           std::string_view(text).substr(split)};
                // Half the rounds leave lines to settle: the edit's own before it is made, the
                // rest in steps now and then.
                const bool late = round % 2 == 1;
                lines.Update(view, edit, late ? rng() % 3 : WrappedLines::LinesAhead);
                WrappedLines fresh;
                fresh.Reset({text, {}}, columns);
                SCOPED_TRACE("round " + std::to_string(round) + ", edit " + std::to_string(e));
                ExpectWholeLines(lines, text);
                const std::vector<std::string> shown = Shown(lines, text), expected = Shown(fresh, text);
                ASSERT_TRUE(std::equal(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(lines.SettledCount()),
                                       expected.begin()));
                if (rng() % 4 == 0)
                    lines.Settle(view, rng() % 3);
                if (!late || e == 19) {
                    lines.SettleThrough(view, static_cast<std::size_t>(-1));
                    ASSERT_EQ(Shown(lines, text), expected);
                }
            }
        }
}

}  // namespace
}  // namespace components
