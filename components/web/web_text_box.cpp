// The page's text box: the lines in sight, the selection and the caret, drawn from the editing model.
#include "components/web/web_text_box.h"

#include <algorithm>
#include <cmath>

#include "core/text_import.h"

#include "components/text_controls.h"

#include "components/web/web_text.h"

namespace vcl::web {
namespace {

// Shows a memo's text as rows in the page and turns keys, mouse, clipboard and drops into calls on
// its editor. The editor's change handler scrolls the caret into sight and renders. Measure sets
// the columns and lines that the layout wraps and pages by, so it has to run before a layout. The
// first line in sight is shared by scrolling, drawing and finding the position under the mouse,
// and Render brings it back into range before it draws.
constexpr int Margin = 4;  // around the text, as the window's boxes keep it

// Shift is left out on purpose of the match: Key passes it on to say whether the move selects.
struct MoveKey {
    const char* key;
    bool ctrl;
    CaretMove move;
};
// The keys of the box and what they do; Shift selects as the caret moves.
constexpr MoveKey MoveKeys[] = {
    {"ArrowRight", false, CaretMove::NextChar}, {"ArrowLeft", false, CaretMove::PreviousChar},
    {"ArrowRight", true, CaretMove::NextWord},  {"ArrowLeft", true, CaretMove::PreviousWord},
    {"ArrowDown", false, CaretMove::NextLine},  {"ArrowUp", false, CaretMove::PreviousLine},
    {"PageDown", false, CaretMove::NextPage},   {"PageUp", false, CaretMove::PreviousPage},
    {"Home", false, CaretMove::LineStart},      {"End", false, CaretMove::LineEnd},
    {"Home", true, CaretMove::TextStart},       {"End", true, CaretMove::TextEnd},
};

// Here Shift must match exactly, so a command that works with and without it needs two entries.
struct EditKey {
    const char* key;
    bool ctrl;
    bool shift;
    EditCommand command;
};
constexpr EditKey EditKeys[] = {
    {"Backspace", false, false, EditCommand::DeletePreviousChar},
    {"Backspace", false, true, EditCommand::DeletePreviousChar},
    {"Delete", false, false, EditCommand::DeleteNextChar},
    {"Backspace", true, false, EditCommand::DeletePreviousWord},
    {"Delete", true, false, EditCommand::DeleteNextWord},
    {"Enter", false, false, EditCommand::NewLine},
    {"Enter", false, true, EditCommand::NewLine},
    {"z", true, false, EditCommand::Undo},
    {"Z", true, true, EditCommand::Redo},
    {"y", true, false, EditCommand::Redo},
};

}  // namespace

// The order matters: the page builds the box, its character size is read, Measure turns that into
// columns and lines, and only then is the content synced.
TextBoxView::TextBoxView(TMemo& memo, const val& parent)
    : ElementView(memo, parent, "div", "memo"), memo_(memo), editor_(memo)
{
    const std::string font = CssFont(memo.Font());
    box_ = Bridge().call<val>("textBox", Element(), Id(), font);
    input_ = box_["input"];
    if (!memo.AccessibleName.empty())
        input_.call<void>("setAttribute", std::string("aria-label"), Utf8OfCp1252(memo.AccessibleName));
    // At least 1 each, as Measure and PositionAt divide by them.
    charWidth_ = std::max(1.0, box_["charWidth"].as<double>());
    lineHeight_ = std::max(1, box_["lineHeight"].as<int>());
    editor_.onChange = [this](const TextEditor::Change& change) { Changed(change); };
    Measure();
    TextBoxView::Sync();
}

void TextBoxView::Measure()
{
    const double width = box_["scroller"]["clientWidth"].as<double>() - 2 * Margin;
    columns_ = static_cast<std::size_t>(std::max(1.0, std::floor(width / charWidth_)));
    const int height = box_["scroller"]["clientHeight"].as<int>();
    visibleLines_ = static_cast<std::size_t>(std::max(1, (height - Margin) / lineHeight_));
}

std::size_t TextBoxView::Columns() const { return columns_; }

std::size_t TextBoxView::VisibleLines() const { return visibleLines_; }

std::size_t TextBoxView::LineCount() const
{
    // While only the top is laid out, the length is estimated from the text's size.
    const WrappedLines& lines = editor_.Lines();
    // For 1,000,000 bytes at 80 columns the estimate is 12501 lines. Scrolling works with it until
    // the layout is complete.
    return lines.Complete() ? lines.Count() : editor_.TextSize() / lines.Columns() + 1;
}

std::size_t TextBoxView::MaxFirstLine() const
{
    const std::size_t count = LineCount();
    const std::size_t visible = VisibleLines();
    // With 100 lines and 12 visible the last first line is 88. The comparison keeps the unsigned
    // subtraction from wrapping when the text fits.
    return count > visible ? count - visible : 0;
}

void TextBoxView::SyncEnabled(bool enabled)
{
    ElementView::SyncEnabled(enabled);
    input_.set("disabled", !enabled);
}

void TextBoxView::SyncContent()
{
    // The same revision means the text is already laid out, so the caret and the scroll position
    // stay as they are.
    if (shownRevision_ == memo_.Revision())
        return;
    shownRevision_ = memo_.Revision();
    // The largest size_t sets no limit on the lines laid out.
    StartOver(static_cast<std::size_t>(-1));
}

bool TextBoxView::SyncWhileBusy()
{
    // Laying the top of the text out is enough for what is in sight; the
    // whole text is laid out when the run has ended.
    queued = false;
    // Stores a revision the memo is not expected to have, so that the next SyncContent lays out
    // the whole text instead of returning early.
    shownRevision_ = ~std::uint64_t{0};
    // One line more than fits whole, for the row that Render shows in part.
    StartOver(VisibleLines() + 1);
    return true;
}

void TextBoxView::StartOver(std::size_t lines)
{
    editor_.SetPageLines(VisibleLines());
    editor_.StartOver(Columns(), lines);
    firstLine_ = 0;
    Render();
}

// Measure comes first because the new columns decide the wrapping. The first line is limited last,
// as a wider box can leave fewer lines than before.
void TextBoxView::Resized()
{
    Measure();
    editor_.SetPageLines(VisibleLines());
    editor_.Relayout(Columns());
    firstLine_ = std::min(firstLine_, MaxFirstLine());
    Render();
}

void TextBoxView::Changed(const TextEditor::Change&)
{
    EnsureCaretVisible();
    Render();
}

void TextBoxView::EnsureCaretVisible()
{
    const std::size_t line = editor_.CaretLine();
    const std::size_t visible = VisibleLines();
    if (line < firstLine_)
        firstLine_ = line;
    else if (line >= firstLine_ + visible)
        firstLine_ = line - visible + 1;
}

void TextBoxView::Scrolled(double fraction)
{
    // The opposite of the fraction Render reports: 0.5 with a last first line of 88 gives 44.
    const auto line =
        static_cast<std::size_t>(std::llround(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(MaxFirstLine())));
    if (line == firstLine_)
        return;
    firstLine_ = line;
    Render();
}

void TextBoxView::Render()
{
    const WrappedLines& lines = editor_.Lines();
    const nuvik::TextView text = editor_.Text();
    const std::size_t visible = VisibleLines() + 1;  // a part of the next line shows below the last whole one
    const std::size_t maxFirst = MaxFirstLine();
    firstLine_ = std::min(firstLine_, maxFirst);
    // The page gets the position as a fraction of the scrollable lines, 0 when all of them fit and
    // there is nothing to divide by.
    box_.call<void>("extent", static_cast<double>(LineCount()), static_cast<double>(visible - 1),
                    maxFirst == 0 ? 0.0 : static_cast<double>(firstLine_) / static_cast<double>(maxFirst));
    const std::size_t selFrom = editor_.SelectionStart();
    const std::size_t selTo = editor_.SelectionEnd();
    std::string buffer;
    for (std::size_t row = 0; row < visible; ++row) {
        const std::size_t line = firstLine_ + row;
        if (line >= lines.Count()) {
            // Rows past the text are sent empty and with no selection (-1), so that what they
            // showed before goes away.
            box_.call<void>("row", static_cast<int>(row), std::string(), -1, -1);
            continue;
        }
        const std::size_t start = lines.Start(line);
        // While only the top is laid out, the last line known runs on to the text's end; a
        // row shows no more than fits, and the blanks that hang at a line's end do not show.
        const std::size_t end = std::min(lines.End(line), start + lines.Columns());
        const std::string_view bytes = text.slice(start, end - start, buffer);
        // The selection on this line, in columns; a selected line break shows as one column more.
        int from = -1;
        int to = -1;
        // The next line's start can lie beyond this line's end, past its break or hanging blanks.
        // A selection that begins there still belongs to this row.
        const std::size_t next = line + 1 < lines.Count() ? lines.Start(line + 1) : end;
        if (selFrom < selTo && selFrom < std::max(next, end + 1) && selTo > start) {
            // For a line from 100 to 110 and a selection from 105 to 120, this gives 5 to 10, and
            // 11 if a paragraph ends there and another line follows.
            from = static_cast<int>(std::max(selFrom, start) - start);
            to = static_cast<int>(std::min(selTo, end) - start);
            if (selTo > end && lines.EndsParagraph(line) && line + 1 < lines.Count())
                ++to;
        }
        box_.call<void>("row", static_cast<int>(row), ShownLine(bytes), from, to);
    }
    const std::size_t caretLine = editor_.CaretLine();
    const bool caretShown = caretLine >= firstLine_ && caretLine < firstLine_ + visible;
    // Held at the last column, so that a caret among blanks hanging past the edge stays in the
    // box.
    const std::size_t column = std::min(editor_.Caret() - lines.Start(caretLine), lines.Columns());
    // The lines become doubles before the subtraction, as a caret above the first line in sight
    // would wrap around as unsigned.
    box_.call<void>("caret", Margin + static_cast<double>(column) * charWidth_,
                    Margin + (static_cast<double>(caretLine) - static_cast<double>(firstLine_)) * lineHeight_,
                    caretShown);
}

std::size_t TextBoxView::PositionAt(double x, double y, bool& atLineEnd) const
{
    const WrappedLines& lines = editor_.Lines();
    // Rounding down makes a point above the text row -1 rather than 0. The signed arithmetic lets
    // the clamp below bring it to a line that exists.
    const auto row = static_cast<std::ptrdiff_t>(std::floor((y - Margin) / lineHeight_));
    const auto line = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(firstLine_) + row, 0, static_cast<std::ptrdiff_t>(lines.Count()) - 1));
    // To the nearer edge of the character under the point.
    const double column = std::floor(std::max(0.0, x - Margin) / charWidth_ + 0.5);
    // The half cell added above rounds to the nearer edge: 2.6 cells give column 3. The editor
    // also sets atLineEnd, which callers hand to SetCaret with the position.
    return editor_.PositionInLine(line, static_cast<std::size_t>(column), atLineEnd);
}

// Returns whether the box used the key. Every key is refused with Alt or while the memo is
// disabled.
bool TextBoxView::Key(const std::string& key, bool ctrl, bool shift, bool alt)
{
    if (alt || !memo_.Enabled())
        return false;
    for (const MoveKey& k : MoveKeys)
        if (key == k.key && ctrl == k.ctrl) {
            editor_.Move(k.move, shift);
            return true;
        }
    for (const EditKey& k : EditKeys)
        if (key == k.key && ctrl == k.ctrl && shift == k.shift) {
            // Enter is then left to the caller, and the text does not change.
            if (k.command == EditCommand::NewLine && !memo_.WantReturns)
                return false;
            editor_.Execute(k.command);
            return true;
        }
    // Caps Lock gives "A" without Shift, so both cases are accepted.
    if (ctrl && !shift && (key == "a" || key == "A")) {
        editor_.SelectAll();
        return true;
    }
    return false;
}

// Differs from Paste only in the edit kind, which tells the editor that this was typing. An empty
// text leaves the selection alone.
void TextBoxView::Typed(const std::string& utf8)
{
    if (!utf8.empty())
        editor_.Insert(Cp1252OfBoxText(utf8), EditKind::Typed);
}

void TextBoxView::Paste(const std::string& utf8)
{
    if (!utf8.empty())
        editor_.Insert(Cp1252OfBoxText(utf8));
}

std::string TextBoxView::Copy(bool cut)
{
    if (!editor_.HasSelection())
        return {};
    // Taken before the cut, which removes the selected bytes.
    std::string text = BoxTextOfCp1252(editor_.SelectedBytes());
    if (cut)
        editor_.Execute(EditCommand::DeleteNextChar);  // with a selection: deletes it
    return text;
}

// A press sets the caret and starts a drag, drags extend the selection, and a release ends it. A
// double click selects a word without starting a drag, so moving on afterwards does not change
// that selection.
void TextBoxView::Mouse(MouseAction action, double x, double y, bool shift, int clicks)
{
    bool atEnd = false;
    if (action == MouseAction::Release) {
        dragging_ = false;
        return;
    }
    if (action == MouseAction::Drag) {
        if (!dragging_)
            return;
        // Held above or below the text, the selection goes on scrolling.
        if (y < 0 && firstLine_ > 0)
            --firstLine_;
        else if (y > static_cast<double>(visibleLines_ * static_cast<std::size_t>(lineHeight_) + Margin) &&
                 firstLine_ < MaxFirstLine())
            ++firstLine_;
        // Comes after the scroll step, because PositionAt counts from the first line. Each drag
        // event scrolls by one line at most.
        editor_.SetCaret(PositionAt(x, y, atEnd), true, atEnd);
        return;
    }
    const std::size_t pos = PositionAt(x, y, atEnd);
    if (clicks == 2) {
        editor_.SelectWordAt(pos);
        return;
    }
    dragging_ = true;
    editor_.SetCaret(pos, shift, atEnd);
}

void TextBoxView::DropText(const std::string& utf8, double x, double y)
{
    bool atEnd = false;
    // The caret goes to the drop point first, without extending a selection, so that Paste inserts
    // there.
    editor_.SetCaret(PositionAt(x, y, atEnd), false, atEnd);
    Paste(utf8);
}

void TextBoxView::DropFile(const std::string& bytes, double x, double y)
{
    bool atEnd = false;
    editor_.SetCaret(PositionAt(x, y, atEnd), false, atEnd);
    // A file arrives as raw bytes, not as the page's UTF-8, so it goes through ImportText instead
    // of Paste.
    editor_.Insert(nuvik::ImportText(bytes));
}

}  // namespace vcl::web
