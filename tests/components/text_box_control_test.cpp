// The text box control on a document alone, with no memo and no toolkit: the table of text box
// cases driven through its own calls, and a handler's writes taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_import.h"

#include "components/text_box_control.h"
#include "components/text_document.h"

#include "tests/support/box_case_text.h"
#include "tests/support/text_box_cases.h"

namespace components {
namespace {

using nuvik::testing::BoxCase;
using nuvik::testing::BoxState;
using nuvik::testing::BoxStep;
using nuvik::testing::Marked;

constexpr double CellWidth = 10;
constexpr int LineHeight = 20;

KeyPress PressOf(const nuvik::testing::Chord& chord, KeyScheme scheme)
{
    using Key = KeyPress::Key;
    struct Name {
        const char* name;
        Key key;
    };
    static constexpr Name Names[] = {
        {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down},
        {"Home", Key::Home},           {"End", Key::End},          {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete},    {"Insert", Key::Insert}, {"Enter", Key::Enter},
    };
    KeyPress press;
    const bool mac = scheme == KeyScheme::Mac;
    press.shift = chord.shift;
    press.ctrl = chord.ctrl || (chord.mod && !mac);
    press.meta = chord.cmd || (chord.mod && mac);
    press.alt = chord.alt;
    if (chord.key.size() == 1) {
        press.key = Key::Letter;
        press.letter = chord.key[0];
    }
    for (const Name& name : Names)
        if (chord.key == name.name)
            press.key = name.key;
    return press;
}

// A box and the document it shows, in cells of a fixed size.
struct Box {
    Box()
    {
        control.SetFont(CellWidth * static_cast<double>(TextBoxControl::CellSample.size()), LineHeight);
        control.SetViewSize(320, 140);
    }
    TextDocument document;
    TextBoxControl control{document};
};

class Boxes {
public:
    explicit Boxes(KeyScheme scheme) : scheme_(scheme) {}

    void Reset(Box& into, const BoxState& state)
    {
        into.document.Assign(state.text);
        TextBoxControl& box = into.control;
        box.keyScheme = scheme_;
        box.SyncText(false);
        box.Editor().Select(state.anchor, state.caret);
    }

    void Run(const BoxStep& step)
    {
        using Kind = BoxStep::Kind;
        TextBoxControl& box = memo.control;
        const BoxPoint at = Cell(step.column, step.row);
        const BoxPoint to = Cell(step.toColumn, step.toRow);
        switch (step.kind) {
        case Kind::Key: Key(step.chord); break;
        case Kind::Type:
            for (const std::string& c : nuvik::testing::CharactersOf(step.text))
                box.Type(nuvik::ImportUtf8Text(c));
            break;
        case Kind::Paste: box.Paste(nuvik::ImportUtf8Text(step.text)); break;
        case Kind::Click:
        case Kind::ShiftClick:
            box.Press(at, step.kind == Kind::ShiftClick);
            box.Release(at);
            break;
        case Kind::DoubleClick:
            box.Press(at, false);
            box.Release(at);
            box.DoubleClick(at);
            box.Release(at);
            break;
        case Kind::Drag:
            box.Press(at, false);
            box.Move(to);
            box.Release(to);
            break;
        case Kind::Move:
        case Kind::CopyMove:
        case Kind::MoveToOther:
        case Kind::CopyToOther: {
            const bool copy = step.kind == Kind::CopyMove || step.kind == Kind::CopyToOther;
            TextBoxControl& target = step.kind == Kind::Move || step.kind == Kind::CopyMove ? box : other.control;
            box.Press(at, false);
            ASSERT_TRUE(box.Move(to)) << "no drag began";
            box.DragStarted();
            target.DragOver(to);
            std::string carried = box.ClipboardText();
            nuvik::MakeCrLf(carried);
            target.Drop(to, carried, copy);
            box.DragEnded(!copy);
            break;
        }
        case Kind::Drop:
            box.DragOver(at);
            EXPECT_TRUE(box.DropPosition().has_value());
            box.Drop(at, nuvik::ImportUtf8Text(step.text), false);
            EXPECT_FALSE(box.DropPosition().has_value());
            break;
        case Kind::Expect: EXPECT_EQ(Marked(StateOf(memo)), Marked(step.expected)); break;
        case Kind::ExpectOther: EXPECT_EQ(Marked(StateOf(other)), Marked(step.expected)); break;
        }
    }

    Box memo;
    Box other;

private:
    static BoxPoint Cell(int column, int row)
    {
        return {TextBoxControl::Margin + (column + 0.3) * CellWidth, TextBoxControl::Margin + (row + 0.5) * LineHeight};
    }

    static BoxState StateOf(const Box& box)
    {
        return {box.document.Str(), box.control.Editor().Anchor(), box.control.Editor().Caret()};
    }

    void Key(const nuvik::testing::Chord& chord)
    {
        TextBoxControl& box = memo.control;
        switch (box.Key(PressOf(chord, scheme_)).kind) {
        case BoxKeyAction::Kind::Copy: clipboard_ = box.ClipboardText(); break;
        case BoxKeyAction::Kind::Cut:
            clipboard_ = box.ClipboardText();
            box.DeleteSelection();
            break;
        case BoxKeyAction::Kind::Paste: {
            std::string pasted = clipboard_;
            nuvik::MakeCrLf(pasted);
            box.Paste(pasted);
            break;
        }
        case BoxKeyAction::Kind::None: ADD_FAILURE() << "the box does nothing with " << chord.key; break;
        default: break;
        }
    }

    KeyScheme scheme_;
    std::string clipboard_;  // the selection as it leaves a box, with LF line breaks
};

TEST(TextBoxControl, DoesWhatTheTableOfCasesSays)
{
    const auto cases = nuvik::testing::ReadTextBoxCases(NUVIK_TEXT_BOX_CASES);
    ASSERT_FALSE(cases.empty());
    for (const KeyScheme scheme : {KeyScheme::Standard, KeyScheme::Mac})
        for (const BoxCase& c : cases) {
            if (!(scheme == KeyScheme::Mac ? c.mac : c.standard))
                continue;
            SCOPED_TRACE(testing::Message() << "text_box_cases.txt:" << c.line << " " << c.name
                                            << (scheme == KeyScheme::Mac ? " (Mac)" : ""));
            Boxes boxes(scheme);
            if (c.columns > 0)  // half a cell to spare
                boxes.memo.control.SetViewSize(
                    static_cast<int>(2 * TextBoxControl::Margin + (c.columns + 0.5) * CellWidth), 140);
            boxes.Reset(boxes.memo, c.text);
            boxes.Reset(boxes.other, c.other);
            for (const BoxStep& step : c.steps)
                boxes.Run(step);
        }
}

// A handler that ran out of memory takes its writes back: the box shows the text as before,
// with its caret, selection, undo steps and view, whether or not it showed the write meanwhile
// (a long handler's repaints do); a write that stays starts the box over.
TEST(TextBoxControl, AWriteTakenBackLeavesCaretSelectionUndoAndViewAsTheyWere)
{
    std::string text;
    for (int line = 0; line < 40; ++line)
        text += "Zeile " + std::to_string(line) + "\r\n";
    for (const bool shownMeanwhile : {false, true}) {
        SCOPED_TRACE(shownMeanwhile ? "shown meanwhile" : "not shown meanwhile");
        Box memo;
        TextBoxControl& box = memo.control;
        memo.document.Assign(text);
        box.SyncText(false);
        box.Editor().SetCaret(4);
        box.Type("x");
        box.Editor().Select(102, 92);
        box.ScrollTo(12);
        const std::string before = memo.document.Str();
        ASSERT_EQ(box.Editor().Anchor(), 102u);
        ASSERT_EQ(box.Editor().Caret(), 92u);

        {
            TextDocument::Kept keptText;  // as a handler's rollback holds them
            TextBoxControl::Kept keptBox;
            memo.document.KeepInto(keptText);
            box.KeepInto(keptBox);
            memo.document.Assign("neu");
            if (shownMeanwhile)
                box.SyncText(true);
            memo.document.PutBack();
            box.PutBack(keptText.revision);
        }
        EXPECT_TRUE(box.SyncText(false)) << "the views must show the text again";
        EXPECT_FALSE(box.SyncText(false));
        EXPECT_EQ(memo.document.Str(), before);
        EXPECT_EQ(box.Editor().Anchor(), 102u);
        EXPECT_EQ(box.Editor().Caret(), 92u);
        EXPECT_EQ(box.FirstLine(), 12u);
        EXPECT_EQ(box.Editor().Lines().Count(), 41u);
        box.Editor().Execute(EditCommand::Undo);
        EXPECT_EQ(memo.document.Str(), text) << "the typed x is undone";

        {
            TextDocument::Kept keptText;
            TextBoxControl::Kept keptBox;
            memo.document.KeepInto(keptText);
            box.KeepInto(keptBox);
            memo.document.Assign("neu");
            box.SyncText(true);
            memo.document.StopKeeping();
            box.StopKeeping();
        }
        EXPECT_TRUE(box.SyncText(false));
        EXPECT_EQ(memo.document.Str(), "neu");
        EXPECT_EQ(box.Editor().Caret(), 0u);
        EXPECT_EQ(box.FirstLine(), 0u);
        EXPECT_FALSE(box.Editor().CanUndo());
    }
}

// A line of millions of characters: the box scrolls to its end and back, and an edit at either
// end lays the lines out as a fresh layout would.
// A digit typed at the start of a code in groups moves every line's end behind it: the box
// re-breaks only the lines near the edit and settles the rest at idle, a step at a time, or where
// it shows them first; what it shows is a fresh layout's all the while.
TEST(TextBoxControl, LinesFarBehindAnEditSettleAtIdleOrWhereShown)
{
    Box memo;
    TextBoxControl& box = memo.control;
    std::string code = "11111";
    for (int group = 1; group < 600; ++group)
        code += " 11111";
    memo.document.Assign(code);
    box.SetViewSize(static_cast<int>(2 * TextBoxControl::Margin + 29.5 * CellWidth), 140);  // five groups a line
    box.SyncText(false);
    ASSERT_EQ(box.Columns(), 29u);
    box.Editor().SetLinesAtOnce(2, 3);
    box.Type("0");
    const std::string text = "0" + code;
    WrappedLines fresh;
    fresh.Reset({text, {}}, box.Columns());
    ASSERT_TRUE(box.LinesUnsettled());
    const std::size_t countBefore = box.LineCount();

    box.ScrollTo(fresh.Count() / 2);
    const std::vector<BoxRow> rows = box.RowsInSight();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t line = box.FirstLine() + i;
        const std::size_t length = std::min(fresh.End(line) - fresh.Start(line), box.Columns());
        EXPECT_EQ(rows[i].text, text.substr(fresh.Start(line), length)) << "row " << i;
    }
    EXPECT_EQ(box.TextInSight().first, fresh.Start(box.FirstLine()));
    EXPECT_TRUE(box.LinesUnsettled());  // behind the rows in sight

    int viewChanges = 0;
    box.onViewChange = [&] { ++viewChanges; };
    for (int step = 0; box.SettleLines(); ++step)
        ASSERT_LT(step, 1000);
    EXPECT_FALSE(box.LinesUnsettled());
    EXPECT_EQ(box.LineCount(), fresh.Count());
    EXPECT_EQ(viewChanges > 0, countBefore != fresh.Count());  // the scroll bar's range follows
}

TEST(TextBoxControl, AVeryLongLine)
{
    Box memo;
    TextBoxControl& box = memo.control;
    const std::size_t n = 3'000'000;
    memo.document.Assign(std::string(n, '0'));
    box.SyncText(false);
    const std::size_t columns = box.Columns();
    const WrappedLines& lines = box.Editor().Lines();
    EXPECT_EQ(lines.Count(), (n + columns - 1) / columns);
    const auto ctrl = [](KeyPress::Key key) {
        KeyPress press;
        press.key = key;
        press.ctrl = true;
        return press;
    };
    box.Key(ctrl(KeyPress::Key::End));
    EXPECT_EQ(box.Editor().Caret(), n);
    EXPECT_GT(box.FirstLine(), lines.Count() - 10);
    box.Type("1 ");
    box.Key(ctrl(KeyPress::Key::Home));
    box.Type("1");
    EXPECT_EQ(memo.document.Size(), n + 3);
    EXPECT_EQ(box.FirstLine(), 0u);
    WrappedLines fresh;
    fresh.Reset(memo.document.Contents(), columns);
    EXPECT_EQ(lines.Count(), fresh.Count());
    EXPECT_EQ(lines.Start(lines.Count() - 1), fresh.Start(fresh.Count() - 1));
}

// Marks come from the box's owner, asked for the text in sight only, and reach the rows as column
// spans, cut to each row, apart from the selection.
TEST(TextBoxControl, DrawsTheOwnersMarksInTheRowsInSight)
{
    Box memo;
    TextBoxControl& box = memo.control;
    box.SetViewSize(static_cast<int>(2 * TextBoxControl::Margin + 10.5 * CellWidth), 2 * LineHeight + 4);
    std::string text;
    for (int line = 0; line < 100; ++line)
        text += std::string(10, static_cast<char>('a' + line % 26));  // ten columns, a row each
    memo.document.Assign(text);
    box.SyncText(false);
    ASSERT_EQ(box.VisibleLines(), 2u);
    box.ScrollTo(50);
    std::vector<std::pair<std::size_t, std::size_t>> asked;
    box.SetMarkSource([&](std::size_t from, std::size_t to, std::vector<Mark>& into) {
        asked.emplace_back(from, to);
        into.push_back({0, text.size(), MarkKind::Linked});  // the whole text
        into.push_back({515, 517, MarkKind::Occurrence});    // in row 51
        into.push_back({508, 512, MarkKind::Changed});       // across rows 50 and 51
        into.push_back({9000, 9001, MarkKind::Occurrence});  // out of sight
    });
    box.Editor().Select(503, 505);
    const std::vector<BoxRow> rows = box.RowsInSight();
    ASSERT_EQ(asked, (std::vector<std::pair<std::size_t, std::size_t>>{{500, 530}}));  // rows 50 to 52
    ASSERT_EQ(rows.size(), 3u);
    const auto spans = [](const BoxRow& row) {
        std::string written;
        for (const BoxRow::Span& span : row.marks)
            written += std::to_string(span.from) + "-" + std::to_string(span.to) + "/" +
                       std::to_string(static_cast<int>(span.kind)) + " ";
        return written;
    };
    EXPECT_EQ(spans(rows[0]), "0-10/0 8-10/2 ");
    EXPECT_EQ(spans(rows[1]), "0-10/0 0-2/2 5-7/1 ");
    EXPECT_EQ(spans(rows[2]), "0-10/0 ");
    EXPECT_EQ(rows[0].selectionFrom, 3u) << "the selection stays as it is";
    EXPECT_EQ(rows[0].selectionTo, 5u);
    box.SetMarkSource({});
    EXPECT_TRUE(box.RowsInSight()[0].marks.empty());

    // While a long run lays out only the top, the last line known runs on to the text's end: no
    // more of it is asked for than the rows in sight can show.
    memo.document.Assign(std::string(1000000, 'x'));
    box.SyncText(true);
    const auto [from, to] = box.TextInSight();
    EXPECT_EQ(from, 0u);
    EXPECT_LE(to, (box.VisibleLines() + 1) * box.Columns());
}

// A toolkit may paint a box at any time, also before the box caught up with a write of the
// program: it draws what its lines still find of the new text, and fails on nothing.
TEST(TextBoxControl, PaintsBeforeItShowsAWriteWithoutFailing)
{
    Box memo;
    memo.document.Assign(std::string(400, 'x'));
    memo.control.SyncText(false);
    memo.control.ScrollTo(3);
    memo.document.Assign("ab");
    const std::vector<BoxRow> rows = memo.control.RowsInSight();
    for (const BoxRow& row : rows)
        EXPECT_LE(row.text.size(), 2u);
    memo.control.SyncText(false);
    EXPECT_EQ(memo.control.RowsInSight().front().text, "ab");
}

// What the box asks of its document's owner: whether it takes the user's edits and Enter.
TEST(TextBoxControl, TakesKeysOnlyWhereItsDocumentSays)
{
    struct Owned : TextDocument {
        bool takesInput = true;
        bool returns = true;
        bool TakesInput() const override { return takesInput; }
        bool TakesReturns() const override { return returns; }
    } document;
    TextBoxControl box(document);
    box.SetViewSize(320, 140);
    document.Assign("ab");
    box.SyncText(false);
    KeyPress enter;
    enter.key = KeyPress::Key::Enter;
    KeyPress end;
    end.key = KeyPress::Key::End;

    document.returns = false;
    EXPECT_EQ(box.Key(enter).kind, BoxKeyAction::Kind::None) << "Enter is not the box's";
    EXPECT_EQ(document.Str(), "ab");
    document.returns = true;
    box.Key(enter);
    EXPECT_EQ(document.Str(), "\r\nab");

    document.takesInput = false;
    EXPECT_EQ(box.Key(end).kind, BoxKeyAction::Kind::None);
    EXPECT_EQ(box.Editor().Caret(), 2u);
}

// A box laid out in another width (a turned phone) keeps the text at its top, its selection, and a
// caret that was in sight in sight.
TEST(TextBoxControl, AnotherWidthKeepsTheTextAtTheTopAndTheCaretInSight)
{
    Box b;
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "wort" + std::to_string(i) + ' ';
    b.document.Assign(text);
    b.control.SyncText(false);
    b.control.ScrollTo(30);
    const WrappedLines& lines = b.control.Editor().Lines();
    const std::size_t anchor = lines.Start(31) + 3;
    const std::size_t caret = lines.Start(33) + 2;
    b.control.Editor().Select(anchor, caret);
    ASSERT_TRUE(b.control.CaretInSight());
    for (const int width : {160, 90, 320, 700}) {
        const std::size_t top = lines.Start(b.control.FirstLine());
        b.control.SetViewSize(width, 140);
        const std::size_t first = b.control.FirstLine();
        EXPECT_EQ(b.control.Editor().Anchor(), anchor) << width;
        EXPECT_EQ(b.control.Editor().Caret(), caret) << width;
        EXPECT_TRUE(b.control.CaretInSight()) << width;
        if (b.control.Editor().CaretLine() < lines.LineOf(top) + b.control.VisibleLines()) {
            EXPECT_EQ(first, lines.LineOf(top)) << width << ": the same text at the top";
        }
    }
}

}  // namespace
}  // namespace components
