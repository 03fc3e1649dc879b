// The lines around the caret that a plain text field shows screen readers: where the page lies, how
// it maps to the text, and when it moves.
#include <gtest/gtest.h>

#include <string>

#include "components/caret_page.h"
#include "components/text_document.h"
#include "components/text_editor.h"
#include "components/wrapped_lines.h"

namespace components {
namespace {

class Page : public ::testing::Test {
protected:
    void Start(const std::string& text, std::size_t columns = 10)
    {
        document.Assign(text);
        editor.StartOver(columns);
        page.Reset();
    }
    TextDocument document;
    TextEditor editor{document};
    CaretPage page;
};

TEST_F(Page, HoldsWholeLinesAroundTheCaretWithLfBreaksAndMapsBothWays)
{
    Start("eins\r\nzwei\r\ndrei");
    editor.SetCaret(8);  // "zw|ei"
    EXPECT_TRUE(page.Follow(editor, false));
    EXPECT_EQ(page.Text(), "eins\nzwei\ndrei");
    EXPECT_EQ(page.OffsetOf(editor, 8), 7u);  // a CR LF is one character
    EXPECT_EQ(page.PositionOf(editor, 7), 8u);
    EXPECT_EQ(page.PositionOf(editor, 5), 6u);
    EXPECT_EQ(page.PositionOf(editor, 99), 16u);  // past the page: its end
}

TEST_F(Page, MovesOnlyWhenTheCaretLeavesItAndStaysWithinItsCaps)
{
    // A code of 300 000 characters, 30 000 lines of 10: a page of at most 200 lines and 4 000 bytes.
    Start(std::string(300000, '0'));
    editor.SetCaret(150005);
    ASSERT_TRUE(page.Follow(editor, false));
    EXPECT_LE(page.To() - page.From(), CaretPage::MaxBytes);
    EXPECT_LE(page.From(), 150005u);
    EXPECT_GE(page.To(), 150005u);
    EXPECT_EQ(page.From() % 10, 0u);  // whole lines
    const std::size_t from = page.From();
    editor.SetCaret(from + 10);  // within the page: it stays
    EXPECT_FALSE(page.Follow(editor, false));
    EXPECT_EQ(page.From(), from);
    editor.SetCaret(0);  // out of it: a new one
    EXPECT_TRUE(page.Follow(editor, false));
    EXPECT_EQ(page.From(), 0u);
    // An edit within the page keeps its first line and shows the new text.
    editor.SetCaret(5);
    editor.Insert("1");
    EXPECT_TRUE(page.Follow(editor, true));
    EXPECT_EQ(page.From(), 0u);
    EXPECT_EQ(page.Text().substr(0, 7), "0000010");
}

// Whether the page's text holds the whole line `line` of the box, where the page maps it.
::testing::AssertionResult HoldsLine(const CaretPage& page, const TextEditor& editor, std::size_t line)
{
    const WrappedLines& lines = editor.Lines();
    const std::size_t start = lines.Start(line), end = lines.End(line);
    if (start < page.From() || end > page.To())
        return ::testing::AssertionFailure() << "line " << line << " (" << start << ".." << end << ") lies outside "
                                             << page.From() << ".." << page.To();
    std::string buffer;
    const std::string shown(editor.Text().slice(start, end - start, buffer));
    if (page.Text().compare(page.OffsetOf(editor, start), shown.size(), shown) != 0)
        return ::testing::AssertionFailure() << "the page's text does not show line " << line << " \"" << shown << "\"";
    return ::testing::AssertionSuccess();
}

TEST_F(Page, ReadingDownLineByLineHoldsEveryLineTheCaretIsOnAndMovesOnlyPastTheLast)
{
    // 300 lines of different lengths and CR LF breaks, none wrapping: reading down from the top, the
    // page of lines 0 to 199 stays until the caret stands on line 200, at the page's end, and the one
    // of lines 100 to 299 then holds the rest.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "Zeile " + std::to_string(i) + (i < 299 ? "\r\n" : "");
    Start(text, 20);
    page.Follow(editor, false);
    std::size_t moves = 0;
    for (std::size_t line = 1; line < 300; ++line) {
        editor.Move(CaretMove::NextLine, false);
        ASSERT_EQ(editor.CaretLine(), line);
        const bool moved = page.Follow(editor, false);
        if (moved) {
            ++moves;
            EXPECT_EQ(line, CaretPage::MaxLines) << "the page moved while it held the caret's line";
        }
        ASSERT_TRUE(HoldsLine(page, editor, line)) << "after " << line << " presses of Down";
        EXPECT_LE(page.To() - page.From(), CaretPage::MaxBytes);
    }
    EXPECT_EQ(moves, 1u);
}

TEST_F(Page, AClickAtEitherEndOfThePageHoldsTheLineTheCaretIsDrawnOn)
{
    // 500 lines of 10 that all wrap. A page laid out around line 300 holds lines 200 to 399: its
    // From() is also the end of line 199 and its To() the start of line 400.
    struct Click {
        const char* what;
        std::size_t line;
        bool atLineEnd;  // the end of the line, where a wrapped line's caret sticks, or its start
        bool moves;
    };
    const Click clicks[] = {
        {"the end of the wrapped line just above the page", 199, true, true},
        {"the start of the page's first line", 200, false, false},
        {"the end of the page's last line", 399, true, false},
        {"the start of the line just below the page", 400, false, true},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.what);
        Start(std::string(5000, '0'));
        editor.SetCaret(3005);
        page.Follow(editor, false);
        ASSERT_EQ(page.From(), 2000u);
        ASSERT_EQ(page.To(), 4000u);
        bool atLineEnd = false;
        const std::size_t pos = click.atLineEnd ? editor.LineEndPosition(click.line, atLineEnd)
                                                : editor.PositionInLine(click.line, 0, atLineEnd);
        editor.SetCaret(pos, false, atLineEnd);
        ASSERT_EQ(editor.CaretLine(), click.line);
        EXPECT_EQ(page.Follow(editor, false), click.moves);
        EXPECT_TRUE(HoldsLine(page, editor, click.line));
    }
}

TEST_F(Page, AnotherWidthLaysThePageOutAnew)
{
    // 500 lines of 10, a page of lines 200 to 399; in half the width the same bytes are 400 lines,
    // and the page's first line is another one.
    Start(std::string(5000, '0'));
    editor.SetCaret(3005);
    page.Follow(editor, false);
    editor.Relayout(5);
    editor.SetCaret(3006);
    EXPECT_TRUE(page.Follow(editor, false));
    const WrappedLines& lines = editor.Lines();
    EXPECT_EQ(lines.LineOf(page.From()), page.FirstLine());
    EXPECT_LE(lines.LineOf(page.To()) - page.FirstLine(), CaretPage::MaxLines);
    EXPECT_TRUE(HoldsLine(page, editor, editor.CaretLine()));
}

// A key in a code in groups of five wraps every line behind it anew; the page keeps its start and
// moves its end with the text, so that its text changes by the key's edit alone, until it has grown
// by an eighth of a page or past its cap: then it is laid out anew, of whole lines again.
TEST_F(Page, AnEditInsideThePageMovesItsEndWithTheText)
{
    std::string code;
    for (int i = 0; i < 20000; ++i)
        code += "01011 ";
    Start(code, 60);  // ten groups a line: a page of 4 000 bytes at most
    std::string inserted;
    nuvik::TextEdit edit;
    editor.onChange = [&](const TextEditor::Change& change) {
        if (change.edit == nullptr)
            return;
        inserted.assign(change.edit->inserted);
        edit = {change.edit->pos, change.edit->removed, inserted};
    };
    editor.SetCaret(2);
    ASSERT_TRUE(page.Follow(editor, false));
    const std::size_t from = page.From();
    bool laidOutAgain = false;
    for (int key = 0; key < 600 && !laidOutAgain; ++key) {
        const std::size_t to = page.To();
        std::string expected = page.Text();
        expected.insert(page.OffsetOf(editor, editor.Caret()), "1");
        editor.Insert("1");
        ASSERT_TRUE(page.Follow(editor, true, &edit));
        ASSERT_EQ(page.From(), from);
        ASSERT_TRUE(HoldsLine(page, editor, editor.CaretLine()));
        ASSERT_LE(page.To() - page.From(), CaretPage::MaxBytes);
        if (page.To() == to + 1) {
            ASSERT_EQ(page.Text(), expected) << "key " << key;
        } else {
            laidOutAgain = true;
            // Only where it would be more than MaxBytes, or has grown by an eighth of a page.
            EXPECT_TRUE(to + 1 - from > CaretPage::MaxBytes || key + 1 > static_cast<int>(CaretPage::MaxBytes / 8))
                << "key " << key;
            const WrappedLines& lines = editor.Lines();
            EXPECT_EQ(lines.Start(lines.LineOf(page.To())), page.To()) << "whole lines";
        }
    }
    EXPECT_TRUE(laidOutAgain);
}

TEST_F(Page, ALineLongerThanThePageGivesTheBytesAroundTheCaret)
{
    // Laid out only at its top, as during a long run: the last line known runs to the text's end.
    document.Assign(std::string(100000, 'x'));
    editor.StartOver(10, 2);
    editor.SetCaret(50000);
    page.Reset();
    page.Follow(editor, false);
    EXPECT_LE(page.Text().size(), CaretPage::MaxBytes);
    EXPECT_LE(page.From(), 50000u);
    EXPECT_GE(page.To(), 50000u);
}

}  // namespace
}  // namespace components
