// A text box's behaviour over its document's editor, measured in cells: the same for every toolkit.
#include "components/text_box_control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/windows1252.h"

namespace components {
namespace {

// Control characters would draw as nothing and put the caret out of step with the text.
std::string Shown(std::string_view bytes)
{
    std::string shown(bytes);
    for (char& b : shown) {
        const char16_t c = nuvik::UnicodeOfCp1252(static_cast<unsigned char>(b));
        if (c == u'\t')
            b = ' ';
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            b = '\xB7';  // a middle dot
    }
    return shown;
}

}  // namespace

std::string WithLfLineBreaks(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        out.append(bytes.substr(0, end));
        if (end == std::string_view::npos)
            break;
        out += '\n';
        const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        bytes.remove_prefix(end + (crLf ? 2 : 1));
    }
    return out;
}

TextBoxControl::TextBoxControl(TextDocument& document) : document_(document), editor_(document)
{
    editor_.onChange = [this](const TextEditor::Change& change) { Changed(change); };
}

void TextBoxControl::SetFont(double sampleWidth, int lineHeight)
{
    cellWidth_ = std::max(1.0, sampleWidth / static_cast<double>(CellSample.size()));
    lineHeight_ = std::max(1, lineHeight);
    columns_ = 0;  // laid out anew
    SetViewSize(viewWidth_, viewHeight_);
}

void TextBoxControl::SetViewSize(int width, int height)
{
    // In another size the same text stays at the top, and a caret in sight stays in sight: a page
    // that a turned phone lays out anew keeps the reader's place.
    const bool caretInSight = CaretInSight();
    viewWidth_ = width;
    viewHeight_ = height;
    const auto columns = static_cast<std::size_t>(std::max(1.0, std::floor((width - 2 * Margin) / cellWidth_)));
    visibleLines_ = static_cast<std::size_t>(std::max(1, (height - Margin) / lineHeight_));
    editor_.SetPageLines(visibleLines_);
    const bool relayout = columns != columns_ || !editor_.LaidOutLines().Complete();
    columns_ = columns;
    // A text the program wrote since is laid out by SyncText, which comes before the next paint.
    const bool shown = shownRevision_ == document_.Revision();
    if (relayout && shown) {
        const WrappedLines& lines = editor_.LinesThrough(firstLine_);
        const std::size_t top = firstLine_ < lines.Count() ? lines.Start(firstLine_) : 0;
        Relayout();
        firstLine_ = editor_.Lines().LineOf(top);
    }
    firstLine_ = std::min(firstLine_, MaxFirstLine());
    if (caretInSight && shown)
        ScrollToPosition(editor_.Caret());
    ViewChanged();
}

void TextBoxControl::Relayout() { editor_.Relayout(columns_); }

bool TextBoxControl::SyncText(bool busy)
{
    if (std::exchange(putBack_, false) && shownRevision_ == document_.Revision()) {
        // The text put back, and not written since: shown as it was, in the box's width now.
        if (editor_.LaidOutLines().Columns() != columns_)
            Relayout();
        firstLine_ = std::min(firstLine_, MaxFirstLine());
        EndGestures();
        return true;
    }
    if (!busy && shownRevision_ == document_.Revision())
        return false;
    if (kept_ != nullptr && !kept_->shown && document_.KeepsTextOf(shownRevision_))
        kept_->shown.emplace(Kept::Shown{editor_.TakeState(), firstLine_});
    shownRevision_ = busy ? ~std::uint64_t{0} : document_.Revision();
    editor_.SetPageLines(visibleLines_);
    editor_.StartOver(columns_, busy ? visibleLines_ + 1 : static_cast<std::size_t>(-1));
    firstLine_ = 0;
    EndGestures();
    return true;
}

// A new text ends a press, a drag and a drop in progress over the old one.
void TextBoxControl::EndGestures()
{
    selecting_ = false;
    pressOnSelection_.reset();
    ownDrag_.reset();
    dropPos_.reset();
}

void TextBoxControl::PutBack(std::uint64_t keptRevision)
{
    Kept* kept = std::exchange(kept_, nullptr);
    if (kept != nullptr && kept->shown) {
        editor_.PutState(std::move(kept->shown->editor));
        firstLine_ = kept->shown->firstLine;
        kept->shown.reset();
    } else if (shownRevision_ != keptRevision) {
        return;  // showed another text: starts over
    }
    shownRevision_ = document_.Revision();
    putBack_ = true;
}

std::size_t TextBoxControl::LineCount() const
{
    const WrappedLines& lines = editor_.LaidOutLines();
    return lines.Complete() ? lines.Count() : editor_.TextSize() / lines.Columns() + 1;
}

std::size_t TextBoxControl::MaxFirstLine() const
{
    const std::size_t count = LineCount();
    return count > visibleLines_ ? count - visibleLines_ : 0;
}

void TextBoxControl::ScrollTo(std::size_t line)
{
    line = std::min(line, MaxFirstLine());
    if (line == firstLine_)
        return;
    firstLine_ = line;
    ViewChanged();
}

void TextBoxControl::ScrollToPosition(std::size_t pos)
{
    const std::size_t line = pos == editor_.Caret() ? editor_.CaretLine() : editor_.LinesAround(pos).LineOf(pos);
    if (line < firstLine_)
        ScrollTo(line);
    else if (line >= firstLine_ + visibleLines_)
        ScrollTo(line - visibleLines_ + 1);
}

std::size_t TextBoxControl::PositionAt(BoxPoint point, bool& atLineEnd) const
{
    const auto row = static_cast<std::ptrdiff_t>(std::floor((point.y - Margin) / lineHeight_));
    const auto wanted =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(firstLine_) + row, 0));
    const std::size_t line = std::min(wanted, editor_.LinesThrough(wanted).Count() - 1);
    const double column = std::floor(std::max(0.0, point.x - Margin) / cellWidth_ + 0.5);
    return editor_.PositionInLine(line, static_cast<std::size_t>(column), atLineEnd);
}

BoxRect TextBoxControl::CharacterRect(std::size_t pos) const
{
    const WrappedLines& lines = editor_.LinesAround(pos);
    const std::size_t line = pos == editor_.Caret() ? editor_.CaretLine() : lines.LineOf(pos);
    const std::size_t column = std::min(pos - lines.Start(line), lines.Columns());
    const double y = Margin + (static_cast<double>(line) - static_cast<double>(firstLine_)) * lineHeight_;
    return {ColumnX(column), y, cellWidth_, static_cast<double>(lineHeight_)};
}

BoxRect TextBoxControl::CaretRect() const
{
    BoxRect rect = CharacterRect(editor_.Caret());
    rect.width = CaretWidth;
    return rect;
}

std::vector<BoxRow> TextBoxControl::RowsInSight() const
{
    const WrappedLines& lines = editor_.LinesThrough(firstLine_ + visibleLines_);
    const nuvik::TextView text = editor_.Text();
    const std::size_t last = std::min(lines.Count(), firstLine_ + visibleLines_ + 1);
    const std::size_t selFrom = editor_.SelectionStart();
    const std::size_t selTo = editor_.SelectionEnd();
    std::vector<BoxRow> rows;
    rows.reserve(last > firstLine_ ? last - firstLine_ : 0);
    std::vector<Mark> marks;
    if (marks_) {
        const auto [from, to] = TextInSight();
        marks_(from, to, marks);
        std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.from < b.from; });
    }
    std::string buffer;
    auto mark = marks.begin();
    for (std::size_t line = firstLine_; line < last; ++line) {
        // Blanks that hang at a wrapped line's end show no further than the line's room, and while
        // only the top is laid out, the last line known runs on to the text's end.
        // A paint before the box caught up with a write of the program (a toolkit may paint at any
        // time) draws what the lines still find of the text, until the box shows the write.
        const std::size_t start = std::min(lines.Start(line), text.size());
        const std::size_t end =
            std::min(start + std::min(lines.End(line) - lines.Start(line), lines.Columns()), text.size());
        BoxRow& row = rows.emplace_back();
        row.text = Shown(text.slice(start, end - start, buffer));
        row.selectionFrom = std::clamp(selFrom, start, end) - start;
        row.selectionTo = std::clamp(selTo, start, end) - start;
        row.breakSelected = selTo > end && selFrom <= end && lines.EndsParagraph(line) && line + 1 < lines.Count();
        // The marks that start before the row's end, from the first that may still reach into it.
        while (mark != marks.end() && mark->to <= start)
            ++mark;
        for (auto m = mark; m != marks.end() && m->from < end; ++m)
            if (m->to > start)
                row.marks.push_back({std::max(m->from, start) - start, std::min(m->to, end) - start, m->kind});
    }
    return rows;
}

std::vector<Mark> TextBoxControl::MarksInSight() const
{
    std::vector<Mark> marks;
    const std::vector<BoxRow> rows = RowsInSight();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t start = editor_.LinesThrough(firstLine_ + i).Start(firstLine_ + i);
        for (const BoxRow::Span& span : rows[i].marks) {
            const Mark mark{start + span.from, start + span.to, span.kind};
            const auto joins = [&](const Mark& m) { return m.kind == mark.kind && m.to == mark.from; };
            if (auto found = std::find_if(marks.begin(), marks.end(), joins); found != marks.end())
                found->to = mark.to;
            else
                marks.push_back(mark);
        }
    }
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.from < b.from; });
    return marks;
}

void TextBoxControl::SetMarkSource(MarkSource source)
{
    marks_ = std::move(source);
    ViewChanged();
}

std::pair<std::size_t, std::size_t> TextBoxControl::TextInSight() const
{
    // From the first row's start to the end of the last row's room: while only the top is laid out,
    // the last line known runs on to the text's end, of which no more than a row shows.
    const WrappedLines& lines = editor_.LinesThrough(firstLine_ + visibleLines_);
    const std::size_t last = std::min(lines.Count(), firstLine_ + visibleLines_ + 1);
    const std::size_t first = std::min(firstLine_, lines.Count() - 1);
    std::size_t to = lines.Start(first);
    for (std::size_t line = first; line < last; ++line)
        to = std::max(to, lines.Start(line) + std::min(lines.End(line) - lines.Start(line), lines.Columns()));
    return {lines.Start(first), std::min(to, editor_.TextSize())};
}

void TextBoxControl::ScrollToShow(std::size_t pos)
{
    pos = std::min(pos, editor_.TextSize());
    const std::size_t line = editor_.LinesAround(pos).LineOf(pos);
    if (line < firstLine_ || line >= firstLine_ + visibleLines_)
        ScrollTo(line);
}

bool TextBoxControl::CaretInSight() const
{
    const std::size_t line = editor_.CaretLine();
    return line >= firstLine_ && line < firstLine_ + visibleLines_ + 1;
}

void TextBoxControl::Press(BoxPoint point, bool shift)
{
    bool atEnd = false;
    const std::size_t pos = PositionAt(point, atEnd);
    if (!shift && editor_.HasSelection() && pos >= editor_.SelectionStart() && pos < editor_.SelectionEnd()) {
        pressOnSelection_ = point;  // a drag of the selection, or a click if the mouse does not move
        return;
    }
    selecting_ = true;
    lastPoint_ = point;
    editor_.SetCaret(pos, shift, atEnd);
}

bool TextBoxControl::Move(BoxPoint point)
{
    if (pressOnSelection_) {
        if (std::abs(point.x - pressOnSelection_->x) + std::abs(point.y - pressOnSelection_->y) < dragDistance)
            return false;
        pressOnSelection_.reset();
        return true;
    }
    if (selecting_) {
        lastPoint_ = point;
        SelectTo(point);
    }
    return false;
}

void TextBoxControl::SelectTo(BoxPoint point)
{
    // Held above or below the text, the selection goes on scrolling.
    if (point.y < 0 && firstLine_ > 0)
        ScrollTo(firstLine_ - 1);
    else if (point.y > viewHeight_)
        ScrollTo(firstLine_ + 1);
    bool atEnd = false;
    editor_.SetCaret(PositionAt(point, atEnd), true, atEnd);
}

bool TextBoxControl::EdgeScrolling() const { return selecting_ && (lastPoint_.y < 0 || lastPoint_.y > viewHeight_); }

void TextBoxControl::EdgeTick()
{
    if (EdgeScrolling())
        SelectTo(lastPoint_);
}

bool TextBoxControl::Release(BoxPoint)
{
    if (pressOnSelection_) {
        // A click on the selection that did not become a drag places the caret.
        bool atEnd = false;
        editor_.SetCaret(PositionAt(*pressOnSelection_, atEnd), false, atEnd);
        pressOnSelection_.reset();
    }
    const bool selected = selecting_;
    selecting_ = false;
    return selected;
}

void TextBoxControl::DoubleClick(BoxPoint point)
{
    pressOnSelection_.reset();
    bool atEnd = false;
    editor_.SelectWordAt(PositionAt(point, atEnd));
}

void TextBoxControl::PasteAt(BoxPoint point, std::string_view bytes)
{
    bool atEnd = false;
    editor_.SetCaret(PositionAt(point, atEnd));
    Paste(bytes);
}

void TextBoxControl::Tap(BoxPoint point)
{
    Press(point, false);
    Release(point);
}

void TextBoxControl::LongPress(BoxPoint point)
{
    DoubleClick(point);
    pressedWord_ = {editor_.SelectionStart(), editor_.SelectionEnd()};
}

void TextBoxControl::ExtendTo(BoxPoint point)
{
    bool atEnd = false;
    const std::size_t pos = PositionAt(point, atEnd);
    const auto [from, to] = pressedWord_.value_or(std::pair{editor_.Anchor(), editor_.Anchor()});
    editor_.Select(pos < from ? to : from, pos);
}

void TextBoxControl::DragStarted() { ownDrag_.emplace(editor_.SelectionStart(), editor_.SelectionEnd()); }

void TextBoxControl::DragOver(BoxPoint point)
{
    bool atEnd = false;
    dropPos_ = PositionAt(point, atEnd);
    ScrollToPosition(*dropPos_);
    ViewChanged();
}

void TextBoxControl::DragLeft()
{
    dropPos_.reset();
    ViewChanged();
}

void TextBoxControl::Drop(BoxPoint point, std::string_view bytes, bool copy)
{
    bool atEnd = false;
    const std::size_t pos = PositionAt(point, atEnd);
    dropPos_.reset();
    if (ownDrag_) {
        ownDrag_.reset();  // the drag ends here, not in another place
        MoveSelectionTo(pos, copy);
    } else {
        InsertAndSelect(pos, bytes);
    }
    ViewChanged();
}

void TextBoxControl::DragEnded(bool moved)
{
    if (!ownDrag_)
        return;
    const auto [from, to] = *ownDrag_;
    ownDrag_.reset();
    // Moved to another box or program: the box gives the text up, unless it changed meanwhile.
    if (moved && editor_.SelectionStart() == from && editor_.SelectionEnd() == to)
        editor_.ApplyEdit(from, to, {});
}

void TextBoxControl::MoveSelectionTo(std::size_t pos, bool copy)
{
    const std::size_t from = editor_.SelectionStart();
    const std::size_t to = editor_.SelectionEnd();
    if (!editor_.HasSelection() || (pos >= from && pos <= to && !copy))
        return;  // onto itself
    const std::string moved = editor_.SelectedBytes();
    std::string buffer;
    if (copy) {
        editor_.ApplyEdit(pos, pos, moved);
    } else if (pos > to) {
        // One edit over both places, so that one undo takes the move back.
        const std::string between(editor_.Text().slice(to, pos - to, buffer));
        editor_.ApplyEdit(from, pos, between + moved);
    } else {
        const std::string between(editor_.Text().slice(pos, from - pos, buffer));
        editor_.ApplyEdit(pos, to, moved + between);
        editor_.Select(pos, pos + moved.size());
        return;
    }
    editor_.Select(editor_.Caret() - moved.size(), editor_.Caret());
}

void TextBoxControl::InsertAndSelect(std::size_t pos, std::string_view bytes)
{
    editor_.SetCaret(pos);
    const std::size_t at = editor_.Caret();
    editor_.ApplyEdit(at, at, bytes);
    editor_.Select(at, at + bytes.size());
}

BoxKeyAction TextBoxControl::Key(const KeyPress& press)
{
    if (!document_.TakesInput())
        return {};
    const BoxKeyAction action = ActionOfBoxKey(press, keyScheme);
    switch (action.kind) {
    case BoxKeyAction::Kind::Move: editor_.Move(action.move, action.select); break;
    case BoxKeyAction::Kind::Edit:
        if (action.command == EditCommand::NewLine && !document_.TakesReturns())
            return {};
        editor_.Execute(action.command);
        break;
    case BoxKeyAction::Kind::SelectAll: editor_.SelectAll(); break;
    default: break;  // nothing, or the clipboard's: the toolkit's
    }
    return action;
}

void TextBoxControl::Type(std::string_view bytes)
{
    if (!bytes.empty())
        editor_.Insert(bytes, EditKind::Typed);
}

void TextBoxControl::Paste(std::string_view bytes)
{
    if (!bytes.empty())
        editor_.Insert(bytes);
}

void TextBoxControl::DeleteSelection()
{
    if (editor_.HasSelection())
        editor_.Execute(EditCommand::DeleteNextChar);  // with a selection: deletes it
}

std::string TextBoxControl::ClipboardText() const { return WithLfLineBreaks(editor_.SelectedBytes()); }

void TextBoxControl::Changed(const TextEditor::Change& change)
{
    if (change.edit != nullptr)
        firstLine_ = std::min(firstLine_, MaxFirstLine());
    ScrollToPosition(editor_.Caret());
    if (onChange)
        onChange(change);
    if (onOwnerChange)
        onOwnerChange(change);
}

bool TextBoxControl::SettleLines()
{
    // Only the count of lines can change in sight: the lines in sight were settled to be shown.
    const std::size_t count = LineCount();
    const bool more = editor_.SettleLines();
    if (LineCount() != count) {
        firstLine_ = std::min(firstLine_, MaxFirstLine());
        ViewChanged();
    }
    return more;
}

void TextBoxControl::ViewChanged()
{
    if (onViewChange)
        onViewChange();
}

}  // namespace components
