// The editing behaviour of a text box: moves by character, word, line, page and text, and one path for every edit.
#include "components/text_editor.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace components {
namespace {

// Turns caret moves and edit commands into byte positions, and keeps caret, anchor, wrapped lines
// and undo history in step with the text. Moves work out a target and end in Moved; new edits go
// through ApplyEdit, undo and redo through Reapply, and both change text and lines together in
// ChangeText. These paths set the caret first and then report through onChange. After a program
// write, the editor's state still describes the old text until StartOver or PutState replaces it.
bool IsWordChar(char c) { return c != ' ' && c != '\r' && c != '\n' && c != '\t'; }

}  // namespace

void TextEditor::StartOver(std::size_t columns, std::size_t lines)
{
    history_.Clear();
    caret_ = anchor_ = 0;
    atLineEnd_ = false;
    preferredColumn_ = -1;
    lines_.ResetTop(Text(), columns, lines);
}

// Leaves default lines and an empty history behind, so the text has to be laid out again, or a
// state put back, before anything asks for positions by line.
TextEditor::State TextEditor::TakeState()
{
    State state{std::exchange(lines_, WrappedLines()),
                std::exchange(history_, EditHistory()),
                caret_,
                anchor_,
                atLineEnd_,
                preferredColumn_};
    caret_ = anchor_ = 0;
    atLineEnd_ = false;
    preferredColumn_ = -1;
    return state;
}

void TextEditor::PutState(State&& state)
{
    lines_ = std::move(state.lines);
    history_ = std::move(state.history);
    caret_ = state.caret;
    anchor_ = state.anchor;
    atLineEnd_ = state.atLineEnd;
    preferredColumn_ = state.preferredColumn;
}

void TextEditor::Relayout(std::size_t columns) { lines_.Reset(Text(), columns); }

const WrappedLines& TextEditor::Lines() const
{
    lines_.SettleThrough(Text(), static_cast<std::size_t>(-1), settleStep_);
    return lines_;
}

const WrappedLines& TextEditor::LinesThrough(std::size_t line) const
{
    lines_.SettleThrough(Text(), line, settleStep_);
    return lines_;
}

const WrappedLines& TextEditor::LinesAround(std::size_t pos) const
{
    lines_.SettleAround(Text(), pos, settleStep_);
    return lines_;
}

bool TextEditor::SettleLines() { return !lines_.Settle(Text(), settleStep_); }

std::size_t TextEditor::SelectionStart() const { return std::min(caret_, anchor_); }

std::size_t TextEditor::SelectionEnd() const { return std::max(caret_, anchor_); }

std::size_t TextEditor::CaretLine() const
{
    const WrappedLines& lines = LinesAround(caret_);
    const std::size_t line = lines.LineOf(caret_);
    if (atLineEnd_ && line > 0 && caret_ == lines.Start(line) && !lines.EndsParagraph(line - 1))
        return line - 1;
    return line;
}

std::string TextEditor::SelectedBytes() const
{
    std::string buffer;
    return std::string(Text().slice(SelectionStart(), SelectionEnd() - SelectionStart(), buffer));
}

std::size_t TextEditor::NextPosition(std::size_t pos) const
{
    const nuvik::TextView text = Text();
    if (pos >= text.size())
        return text.size();
    // CR LF is one step: in "ab\r\ncd", position 2 leads to 4. A lone CR or LF counts as an
    // ordinary character.
    return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? pos + 2 : pos + 1;
}

std::size_t TextEditor::PreviousPosition(std::size_t pos) const
{
    const nuvik::TextView text = Text();
    if (pos == 0)
        return 0;
    return pos >= 2 && text[pos - 1] == '\n' && text[pos - 2] == '\r' ? pos - 2 : pos - 1;
}

// Skips the rest of the word, then the gap with its line breaks: in "foo  bar", 1 leads to 5.
// Punctuation belongs to words, so "a,b" is a single one.
std::size_t TextEditor::NextWord(std::size_t pos) const
{
    const nuvik::TextView text = Text();
    while (pos < text.size() && IsWordChar(text[pos]))
        ++pos;
    while (pos < text.size() && !IsWordChar(text[pos]))
        ++pos;
    return pos;
}

// Skips in the opposite order to NextWord, gap first, so it lands on a word's start: in "foo
// bar", 5 leads to 0.
std::size_t TextEditor::PreviousWord(std::size_t pos) const
{
    const nuvik::TextView text = Text();
    while (pos > 0 && !IsWordChar(text[pos - 1]))
        --pos;
    while (pos > 0 && IsWordChar(text[pos - 1]))
        --pos;
    return pos;
}

// A position just behind a word still takes that word; one with no word character on either side
// gives an empty range.
std::pair<std::size_t, std::size_t> TextEditor::WordAt(std::size_t pos) const
{
    const nuvik::TextView text = Text();
    std::size_t from = std::min(pos, text.size());
    std::size_t to = from;
    while (from > 0 && IsWordChar(text[from - 1]))
        --from;
    while (to < text.size() && IsWordChar(text[to]))
        ++to;
    return {from, to};
}

std::size_t TextEditor::PositionInLine(std::size_t line, std::size_t column, bool& atLineEnd) const
{
    const WrappedLines& lines = LinesThrough(line);
    const std::size_t start = lines.Start(line);
    atLineEnd = false;
    if (lines.EndsParagraph(line))
        return start + std::min(column, lines.End(line) - start);
    const std::size_t next = lines.Start(line + 1);
    if (column >= next - start) {
        atLineEnd = true;
        return next;
    }
    return start + column;
}

std::size_t TextEditor::LineEndPosition(std::size_t line, bool& atLineEnd) const
{
    return PositionInLine(line, static_cast<std::size_t>(-1), atLineEnd);
}

std::size_t TextEditor::OutsideLineBreak(std::size_t pos) const
{
    // An edit can join a lone CR and a lone LF into one line break; the caret goes behind it.
    const nuvik::TextView text = Text();
    return pos > 0 && pos < text.size() && text[pos - 1] == '\r' && text[pos] == '\n' ? pos + 1 : pos;
}

void TextEditor::Notify(const nuvik::TextEdit* edit, std::string_view removed)
{
    // A bare caret move seals the history, so that typing at the new place does not join the undo
    // step before it.
    if (!edit)
        history_.Seal();
    if (onChange)
        onChange({edit, removed});
}

void TextEditor::Moved(std::size_t caret, bool select, bool atLineEnd)
{
    caret_ = caret;
    if (!select)
        anchor_ = caret;
    atLineEnd_ = atLineEnd;
    preferredColumn_ = -1;
    Notify(nullptr, {});
}

void TextEditor::SetCaret(std::size_t pos, bool keepAnchor, bool atLineEnd)
{
    pos = std::min(pos, TextSize());
    const nuvik::TextView text = Text();
    if (pos > 0 && pos < text.size() && text[pos - 1] == '\r' && text[pos] == '\n')
        --pos;  // never between the two characters of a line break
    Moved(pos, keepAnchor, atLineEnd);
}

void TextEditor::Select(std::size_t anchor, std::size_t caret)
{
    // The first call collapses the selection at the anchor and the second extends it, so onChange
    // is called twice.
    SetCaret(anchor);
    SetCaret(caret, true);
}

void TextEditor::SelectAll()
{
    anchor_ = 0;
    Moved(TextSize(), true);
}

void TextEditor::SelectWordAt(std::size_t pos)
{
    // From inside a CR LF, the word in front of the break, as a click there puts the caret.
    const nuvik::TextView text = Text();
    if (pos > 0 && pos < text.size() && text[pos - 1] == '\r' && text[pos] == '\n')
        --pos;
    const auto [from, to] = WordAt(pos);
    anchor_ = from;
    Moved(to, true);
}

void TextEditor::MoveVertically(std::ptrdiff_t lines, bool select)
{
    const std::size_t line = CaretLine();
    if (preferredColumn_ < 0)
        preferredColumn_ = static_cast<std::ptrdiff_t>(caret_ - lines_.Start(line));
    // The lines through the target settled first: settling may change how many there are.
    const std::ptrdiff_t wanted = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(line) + lines, 0);
    const WrappedLines& laidOut = LinesThrough(static_cast<std::size_t>(wanted));
    const auto target = static_cast<std::size_t>(std::min(wanted, static_cast<std::ptrdiff_t>(laidOut.Count()) - 1));
    const std::ptrdiff_t column = preferredColumn_;
    bool atLineEnd = false;
    const std::size_t pos = PositionInLine(target, static_cast<std::size_t>(column), atLineEnd);
    Moved(pos, select, atLineEnd);
    preferredColumn_ = column;
}

void TextEditor::Move(CaretMove move, bool select)
{
    const auto page = static_cast<std::ptrdiff_t>(std::max<std::size_t>(pageLines_, 1));
    bool atLineEnd = false;
    switch (move) {
    // Without Shift, a selection collapses to its edge instead of stepping: with 2 to 6 selected,
    // NextChar goes to 6 and PreviousChar to 2.
    case CaretMove::NextChar: Moved(HasSelection() && !select ? SelectionEnd() : NextPosition(caret_), select); break;
    case CaretMove::PreviousChar:
        Moved(HasSelection() && !select ? SelectionStart() : PreviousPosition(caret_), select);
        break;
    case CaretMove::NextWord: Moved(NextWord(caret_), select); break;
    case CaretMove::PreviousWord: Moved(PreviousWord(caret_), select); break;
    case CaretMove::NextLine: MoveVertically(1, select); break;
    case CaretMove::PreviousLine: MoveVertically(-1, select); break;
    case CaretMove::NextPage: MoveVertically(page, select); break;
    case CaretMove::PreviousPage: MoveVertically(-page, select); break;
    // CaretLine, not LineOf, so that a caret shown at the end of a wrapped line goes to the start
    // of that same line.
    case CaretMove::LineStart: Moved(lines_.Start(CaretLine()), select); break;
    case CaretMove::LineEnd: {
        const std::size_t pos = LineEndPosition(CaretLine(), atLineEnd);
        Moved(pos, select, atLineEnd);
        break;
    }
    case CaretMove::TextStart: Moved(0, select); break;
    case CaretMove::TextEnd: Moved(TextSize(), select); break;
    }
}

void TextEditor::ApplyEdit(std::size_t from, std::size_t to, std::string_view bytes, EditKind kind)
{
    // The one copy of both sides, kept for undo; `bytes` may view the text itself.
    std::string buffer;
    RecordedEdit record{from, std::string(Text().slice(from, to - from, buffer)), std::string(bytes)};
    const nuvik::TextEdit edit{from, to - from, record.inserted};
    ChangeText(edit);
    caret_ = anchor_ = OutsideLineBreak(from + record.inserted.size());
    atLineEnd_ = false;
    preferredColumn_ = -1;
    // Has to come before Record: `edit` and the removed text view strings inside `record`, which
    // is moved away there.
    Notify(&edit, record.removed);
    history_.Record(std::move(record), kind == EditKind::Typed);
}

void TextEditor::ChangeText(const nuvik::TextEdit& edit)
{
    // The lines left behind by an edit before are settled where this one goes.
    lines_.SettleAround(Text(), edit.pos + edit.removed, settleStep_);
    document_.Edit(edit);
    try {
        lines_.Update(Text(), edit, linesAhead_);
    } catch (...) {
        document_.UndoEdit(edit);  // out of memory: the text and its lines stay as they were
        throw;
    }
}

void TextEditor::Insert(std::string_view bytes, EditKind kind)
{
    ApplyEdit(SelectionStart(), SelectionEnd(), bytes, kind);
}

void TextEditor::Reapply(const nuvik::TextEdit& edit, std::string_view removed)
{
    ChangeText(edit);
    caret_ = anchor_ = OutsideLineBreak(edit.pos + edit.inserted.size());
    atLineEnd_ = false;
    preferredColumn_ = -1;
    // Notify seals only for moves without an edit, so undo and redo seal here themselves.
    history_.Seal();
    Notify(&edit, removed);
}

void TextEditor::Execute(EditCommand command)
{
    const auto deleteTo = [&](std::size_t from, std::size_t to) {
        if (HasSelection())
            ApplyEdit(SelectionStart(), SelectionEnd(), {});
        else if (from != to)
            ApplyEdit(from, to, {});
    };
    switch (command) {
    case EditCommand::DeletePreviousChar: deleteTo(PreviousPosition(caret_), caret_); break;
    case EditCommand::DeleteNextChar: deleteTo(caret_, NextPosition(caret_)); break;
    case EditCommand::DeletePreviousWord: deleteTo(PreviousWord(caret_), caret_); break;
    case EditCommand::DeleteNextWord: deleteTo(caret_, NextWord(caret_)); break;
    case EditCommand::DeleteToLineStart: deleteTo(lines_.Start(CaretLine()), caret_); break;
    case EditCommand::NewLine: Insert("\r\n"); break;
    case EditCommand::Undo:
        // Undo swaps the two sides: if "ab" at 3 became "xyz", the 3 bytes there are replaced by
        // "ab". Redo replaces those 2 bytes by "xyz" again.
        if (const RecordedEdit* e = history_.Undo())
            Reapply({e->pos, e->inserted.size(), e->removed}, e->inserted);
        break;
    case EditCommand::Redo:
        if (const RecordedEdit* e = history_.Redo())
            Reapply({e->pos, e->removed.size(), e->inserted}, e->removed);
        break;
    }
}

std::size_t TextEditor::OffsetOf(std::size_t pos) const
{
    pos = std::min(pos, TextSize());
    const std::size_t line = lines_.LineOf(pos);
    // Between the CR and the LF of the line's own break counts as in front of it.
    return std::min(pos, lines_.End(line)) - lines_.CrLfBefore(line);
}

std::size_t TextEditor::PositionOf(std::size_t offset) const
{
    // The last line whose start, as an offset, is at or before `offset`.
    std::size_t low = 0;
    std::size_t high = lines_.Count();
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        if (lines_.Start(mid) - lines_.CrLfBefore(mid) <= offset)
            low = mid;
        else
            high = mid;
    }
    const std::size_t start = lines_.Start(low);
    // The offset of a line break is the position in front of it; past the text is its end.
    return std::min(start + (offset - (start - lines_.CrLfBefore(low))), lines_.End(low));
}

std::size_t TextEditor::CharacterCount() const
{
    if (lines_.Complete())
        return TextSize() - lines_.CrLfBefore(lines_.Count() - 1);
    // While only the top is laid out: count the rest.
    const nuvik::TextView text = Text();
    const std::size_t last = lines_.Count() - 1;
    std::size_t crlf = lines_.CrLfBefore(last);
    // Starts at the last laid-out line, whose own break CrLfBefore leaves out, so no break is
    // counted twice.
    for (std::size_t i = lines_.Start(last); i + 1 < text.size(); ++i)
        crlf += text[i] == '\r' && text[i + 1] == '\n';
    return text.size() - crlf;
}

}  // namespace components
