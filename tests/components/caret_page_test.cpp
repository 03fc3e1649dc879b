// The lines around the caret that a plain text field shows screen readers: where the page lies, how
// it maps to the text, and when it moves.
#include <gtest/gtest.h>

#include <string>

#include "components/caret_page.h"
#include "components/text_document.h"
#include "components/text_editor.h"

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
