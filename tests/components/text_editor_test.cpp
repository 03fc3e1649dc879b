// The text box's editing model on its own, with no widget: a text with a caret and a
// selection, a command, and the text, caret and selection after it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "components/text_document.h"
#include "components/text_editor.h"

namespace components {
namespace {

// With `select` false the caret moves alone; with true the anchor stays, so two steps to the right
// from 1 leave anchor 1 and caret 3.
struct MoveBy {
    CaretMove move;
    bool select = false;
};
// Bytes go in as one typed edit for each Type step, so that a run of steps can be undone together,
// as a typed word is.
struct Type {
    const char* bytes;
};
using Step = std::variant<MoveBy, EditCommand, Type>;

// Anchor and caret are byte positions, so a CR LF counts as two. An anchor behind the caret is a
// selection made backwards: 3, 1 on "abcd" selects "bc" with the caret in front of it.
struct Case {
    const char* name;
    std::string text;
    std::size_t anchor, caret;
    std::vector<Step> steps;
    std::string after;
    std::size_t anchorAfter, caretAfter;
};

class Editor : public ::testing::Test {
protected:
    // A box of 10 columns and 2 lines a page.
    void Start(const std::string& text, std::size_t anchor, std::size_t caret)
    {
        // The text has to be in the document before the selection is set, as anchor and caret are
        // positions in this text.
        document.Assign(text);
        editor.StartOver(10);
        editor.SetPageLines(2);
        editor.Select(anchor, caret);
    }
    void Run(const Step& step)
    {
        // The last branch takes whatever is neither a move nor a command for a Type; a new
        // alternative in Step needs its own branch here, or std::get throws.
        if (const auto* m = std::get_if<MoveBy>(&step))
            editor.Move(m->move, m->select);
        else if (const auto* c = std::get_if<EditCommand>(&step))
            editor.Execute(*c);
        else
            editor.Insert(std::get<Type>(step).bytes, EditKind::Typed);
    }
    // Members are built in the order they are declared, and the editor is handed this document, so
    // the document must stand first.
    TextDocument document;
    TextEditor editor{document};
};

TEST_F(Editor, CommandsOnTextCaretAndSelection)
{
    using enum CaretMove;
    using enum EditCommand;
    // The first line takes the ten characters at 0 to 9, its blank included. Position 10 is thus
    // both the end of that line and the start of the next, and column 2 of the second line is
    // position 12.
    const std::string wrapped = "eins zwei drei vier";  // "eins zwei " | "drei vier"
    // Some results are easy to misjudge. Page down goes from line start 0 over 3 to 6, as a line
    // here is three bytes long. Undoing a deletion puts the caret behind the text brought back, at
    // 2, not at 1 where it stood. Taking the x out of "\rx\n" would leave the caret at 1, inside
    // the new CR LF, so it goes to 2.
    const Case cases[] = {
        {"right over a CR LF as one place", "a\r\nb", 1, 1, {MoveBy{NextChar}}, "a\r\nb", 3, 3},
        {"left over a CR LF", "a\r\nb", 3, 3, {MoveBy{PreviousChar}}, "a\r\nb", 1, 1},
        {"right with a selection goes to its end", "abcd", 1, 3, {MoveBy{NextChar}}, "abcd", 3, 3},
        {"left with a selection goes to its start", "abcd", 3, 1, {MoveBy{PreviousChar}}, "abcd", 1, 1},
        {"shift+right grows the selection",
         "abcd",
         1,
         1,
         {MoveBy{NextChar, true}, MoveBy{NextChar, true}},
         "abcd",
         1,
         3},
        {"next word", "eins zwei", 0, 0, {MoveBy{NextWord}}, "eins zwei", 5, 5},
        {"previous word", "eins zwei", 9, 9, {MoveBy{PreviousWord}}, "eins zwei", 5, 5},
        {"end of a wrapped line stays on it", wrapped, 0, 0, {MoveBy{LineEnd}}, wrapped, 10, 10},
        {"home of the second line", wrapped, 12, 12, {MoveBy{LineStart}}, wrapped, 10, 10},
        {"down keeps the column", wrapped, 2, 2, {MoveBy{NextLine}}, wrapped, 12, 12},
        {"down and up come back", wrapped, 3, 3, {MoveBy{NextLine}, MoveBy{PreviousLine}}, wrapped, 3, 3},
        {"page down moves two lines", "1\r\n2\r\n3\r\n4", 0, 0, {MoveBy{NextPage}}, "1\r\n2\r\n3\r\n4", 6, 6},
        {"shift+ctrl+end selects to the end", "abc", 1, 1, {MoveBy{TextEnd, true}}, "abc", 1, 3},
        {"typing replaces the selection", "abcd", 1, 3, {Type{"X"}}, "aXd", 2, 2},
        {"backspace deletes a CR LF whole", "a\r\nb", 3, 3, {DeletePreviousChar}, "ab", 1, 1},
        {"delete at the end does nothing", "ab", 2, 2, {DeleteNextChar}, "ab", 2, 2},
        {"delete takes the selection", "abcd", 3, 1, {DeleteNextChar}, "ad", 1, 1},
        {"ctrl+backspace a word", "Wort und Wort", 13, 13, {DeletePreviousWord}, "Wort und ", 9, 9},
        {"ctrl+delete a word and its blanks", "eins zwei", 0, 0, {DeleteNextWord}, "zwei", 0, 0},
        {"enter is a CR LF", "ab", 1, 1, {NewLine}, "a\r\nb", 3, 3},
        {"undo takes a typed word back whole", "", 0, 0, {Type{"h"}, Type{"a"}, Type{"l"}, Undo}, "", 0, 0},
        {"a move ends the typed word",
         "",
         0,
         0,
         {Type{"a"}, MoveBy{TextStart}, MoveBy{TextEnd}, Type{"b"}, Undo},
         "a",
         1,
         1},
        {"redo makes it again", "x", 1, 1, {Type{"y"}, Undo, Redo}, "xy", 2, 2},
        {"undo of a deletion brings it back", "abc", 1, 1, {DeleteNextChar, Undo}, "abc", 2, 2},
        {"a CR in front of a lone LF makes one line break, the caret behind it",
         "\n",
         0,
         0,
         {Type{"\r"}},
         "\r\n",
         2,
         2},
        {"a deletion joining a lone CR and LF leaves the caret behind them",
         "\rx\n",
         2,
         2,
         {DeletePreviousChar},
         "\r\n",
         2,
         2},
        {"so does its undo and redo", "\rx\n", 2, 2, {DeletePreviousChar, Undo, Redo}, "\r\n", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One document and one editor serve all the cases of this test, so text, width and
        // selection are set anew before the steps run.
        Start(c.text, c.anchor, c.caret);
        for (const Step& step : c.steps)
            Run(step);
        EXPECT_EQ(document.Str(), c.after);
        EXPECT_EQ(editor.Anchor(), c.anchorAfter);
        EXPECT_EQ(editor.Caret(), c.caretAfter);
        // The lines as edited are the lines of the text laid out afresh.
        WrappedLines fresh;
        // The width must be the 10 that Start gives the editor, or the two layouts would differ
        // without any mistake in an edit.
        fresh.Reset(document.Contents(), 10);
        // Equal counts come first, and as an ASSERT: the loop below asks both layouts for the same
        // line numbers.
        ASSERT_EQ(editor.Lines().Count(), fresh.Count());
        for (std::size_t line = 0; line < fresh.Count(); ++line)
            EXPECT_EQ(editor.Lines().Start(line), fresh.Start(line)) << "line " << line;
    }
}

TEST_F(Editor, EveryEditIsTold)
{
    // The handler is set after this, so setting up the text is not among the changes recorded.
    Start("abc", 1, 2);
    std::vector<std::string> told;
    // A change without an edit is a mere move of caret or selection. An edit is noted as position,
    // text taken out and text put in: "1:-b+XY" replaces the b at 1 by XY.
    editor.onChange = [&](const TextEditor::Change& change) {
        told.push_back(change.edit ? std::to_string(change.edit->pos) + ":-" + std::string(change.removed) + "+" +
                                         std::string(change.edit->inserted)
                                   : "move to " + std::to_string(editor.Caret()));
    };
    editor.Insert("XY");
    editor.Move(CaretMove::TextEnd, false);
    editor.Execute(EditCommand::Undo);
    // Comparing the whole list also shows that nothing else was told. After the insertion the text
    // is "aXYc", so its end is 4, and the undo is told as the same edit with both texts exchanged.
    EXPECT_EQ(told, (std::vector<std::string>{"1:-b+XY", "move to 4", "1:-XY+b"}));
}

TEST_F(Editor, OffsetsOfTheLfTextAndPositionsAgree)
{
    // Offsets count a CR LF as one character, as screen readers and the clipboard see the text.
    const std::string text = "ab\r\n\r\ncdefghijklmno\r\np";
    Start(text, 0, 0);
    // The text has 22 bytes and three CR LF, which makes 19 characters.
    EXPECT_EQ(editor.CharacterCount(), text.size() - 3);
    // The end of the text is a valid position too, hence `<=`. The loop visits the places outside
    // a CR LF: positions 0, 1, 2, 4, 6 have the offsets 0, 1, 2, 3, 4.
    for (std::size_t pos = 0, offset = 0; pos <= text.size(); ++offset) {
        EXPECT_EQ(editor.OffsetOf(pos), offset) << pos;
        EXPECT_EQ(editor.PositionOf(offset), pos) << offset;
        pos += pos + 1 < text.size() && text.compare(pos, 2, "\r\n") == 0 ? 2u : 1u;
    }
    // An offset past the last character gives the end of the text.
    EXPECT_EQ(editor.PositionOf(1000), text.size());
    editor.SetCaret(3);  // between CR and LF: in front of the break
    EXPECT_EQ(editor.Caret(), 2u);
    editor.SelectWordAt(3);  // the word in front of the break, not the place inside it
    EXPECT_EQ(editor.Anchor(), 0u);
    EXPECT_EQ(editor.Caret(), 2u);
    editor.SelectWordAt(5);  // between two breaks: only the place in front of the second
    EXPECT_EQ(editor.Anchor(), 4u);
    EXPECT_EQ(editor.Caret(), 4u);
}

// An editor that leaves the lines far behind an edit to settle later moves and edits over them
// just as one that lays them all out at once: each move settles the lines it goes to.
TEST(TextEditor, MovesOverLinesLeftToSettleAsOverSettledOnes)
{
    std::string code = "11111";  // a code in groups, five a line: a digit in front moves them all
    for (int group = 1; group < 200; ++group)
        code += " 11111";
    TextDocument settledText, lateText;
    TextEditor settled(settledText), late(lateText);
    late.SetLinesAtOnce(0, 1);
    const auto both = [&](const auto& act) {
        act(settled);
        act(late);
    };
    settledText.Assign(code);
    lateText.Assign(code);
    both([](TextEditor& e) {
        e.StartOver(29);
        e.SetPageLines(7);
        e.Insert("0");
    });
    ASSERT_FALSE(late.LaidOutLines().Settled());
    const CaretMove moves[] = {CaretMove::NextPage, CaretMove::NextPage,     CaretMove::NextLine,
                               CaretMove::LineEnd,  CaretMove::PreviousPage, CaretMove::NextPage,
                               CaretMove::TextEnd,  CaretMove::PreviousLine, CaretMove::TextStart};
    for (const CaretMove move : moves) {
        both([&](TextEditor& e) { e.Move(move, false); });
        ASSERT_EQ(late.Caret(), settled.Caret()) << static_cast<int>(move);
        ASSERT_EQ(late.CaretLine(), settled.CaretLine()) << static_cast<int>(move);
        both([](TextEditor& e) { e.Insert("0"); });
        ASSERT_EQ(lateText.Str(), settledText.Str()) << static_cast<int>(move);
    }
    both([](TextEditor& e) { e.Execute(EditCommand::DeleteToLineStart); });
    EXPECT_EQ(lateText.Str(), settledText.Str());
}

}  // namespace
}  // namespace components
