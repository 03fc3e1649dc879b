// Where a text box wraps its lines, and that an edit re-breaks them as a fresh layout would.
#include <gtest/gtest.h>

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
                const nuvik::TextEdit edit{pos, removed, inserted};
                nuvik::testing::ApplyEdit(text, edit);
                // The new text in two pieces, as the box's buffer holds it.
                const std::size_t split = rng() % (text.size() + 1);
                const nuvik::TextView view{std::string_view(text).substr(0, split),
                                           std::string_view(text).substr(split)};
                lines.Update(view, edit);
                WrappedLines fresh;
                fresh.Reset({text, {}}, columns);
                ASSERT_EQ(Shown(lines, text), Shown(fresh, text)) << "round " << round << ", edit " << e;
                std::size_t crlf = 0;  // the CR LF wholly in front of a line's start
                for (std::size_t line = 0, at = 0; line < lines.Count(); ++line) {
                    for (; at + 2 <= lines.Start(line); ++at)
                        crlf += text.compare(at, 2, "\r\n") == 0;
                    ASSERT_EQ(lines.CrLfBefore(line), crlf) << "line " << line;
                }
            }
        }
}

}  // namespace
}  // namespace components
