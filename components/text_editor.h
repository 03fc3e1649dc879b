// What a text box does, with no toolkit: the caret, the anchor and the selection, the moves
// and the edits, over a document and its line layout. A view maps its events onto it,
// paints from it and answers screen readers and input methods from it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/text_edit.h"

#include "components/edit_history.h"
#include "components/text_document.h"
#include "components/wrapped_lines.h"

namespace components {

// The moves of the caret. With `select` the anchor stays, and the selection grows or shrinks.
enum class CaretMove {
    NextChar,
    PreviousChar,
    NextWord,
    PreviousWord,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    LineStart,
    LineEnd,
    TextStart,
    TextEnd,
};

// The edits that need no clipboard: with a selection, the deletions delete it.
enum class EditCommand {
    DeletePreviousChar,
    DeleteNextChar,
    DeletePreviousWord,
    DeleteNextWord,
    DeleteToLineStart,  // of the line as shown
    NewLine,
    Undo,
    Redo,
};

// How an edit came about: typed characters join into one undo step.
enum class EditKind { Typed, Other };

class TextEditor {
public:
    // What changed, for the view and for screen readers: `edit` is set for a change of the
    // text (with the characters it removed), and null when only the caret or selection moved.
    struct Change {
        const nuvik::TextEdit* edit = nullptr;
        std::string_view removed;
    };

    explicit TextEditor(TextDocument& document) : document_(document) {}

    nuvik::TextView Text() const { return document_.Contents(); }
    std::size_t TextSize() const { return document_.Size(); }
    // The lines as a fresh layout lays them out. An edit may leave the lines far behind it to be
    // settled later (see WrappedLines); these settle what they are asked for first: all of them,
    // the lines through `line`, or the lines around `pos` (through the one after the one holding
    // it). LaidOutLines settles nothing: its count, and the lines behind SettledCount(), may still
    // change, but its offsets (CrLfBefore) hold.
    const WrappedLines& Lines() const;
    const WrappedLines& LinesThrough(std::size_t line) const;
    const WrappedLines& LinesAround(std::size_t pos) const;
    const WrappedLines& LaidOutLines() const { return lines_; }
    // Settles a step of the lines left behind, when there is time: false once none are left.
    bool SettleLines();
    // How many lines behind an edit it lays out at once, and how many a step of settling does
    // (WrappedLines::LinesAhead and SettleStep).
    void SetLinesAtOnce(std::size_t ahead, std::size_t settleStep)
    {
        linesAhead_ = ahead;
        settleStep_ = settleStep;
    }

    // The program wrote a new text into the document: the caret goes to its start and the edits
    // so far cannot be undone. `lines` lines are laid out (all, by default).
    void StartOver(std::size_t columns, std::size_t lines = static_cast<std::size_t>(-1));
    // Everything the editor holds of a text (its lines, the undo steps, caret and selection),
    // taken out by moving and put back, for a text the program wrote and then took back.
    struct State {
        WrappedLines lines;
        EditHistory history;
        std::size_t caret = 0;
        std::size_t anchor = 0;
        bool atLineEnd = false;
        std::ptrdiff_t preferredColumn = -1;
    };
    State TakeState();
    void PutState(State&& state);
    // The box's width changed: the text is laid out again.
    void Relayout(std::size_t columns);
    // How many lines Page Up and Page Down move.
    void SetPageLines(std::size_t lines) { pageLines_ = lines; }

    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    std::size_t SelectionStart() const;
    std::size_t SelectionEnd() const;
    bool HasSelection() const { return caret_ != anchor_; }
    // The caret sits at the end of a wrapped line rather than at the start of the next one.
    bool AtLineEnd() const { return atLineEnd_; }
    // The line the caret is drawn on.
    std::size_t CaretLine() const;
    std::string SelectedBytes() const;

    void Move(CaretMove move, bool select);
    // Puts the caret at `pos` (moved off the middle of a CR LF); `keepAnchor` selects up to it.
    void SetCaret(std::size_t pos, bool keepAnchor = false, bool atLineEnd = false);
    void Select(std::size_t anchor, std::size_t caret);
    void SelectAll();
    void SelectWordAt(std::size_t pos);

    // Every change of the text goes through here: typing, paste, drop, cut, deletion, undo
    // and redo. It replaces [from, to) with `bytes`, records the edit for undo (unless it is
    // an undo or redo itself), lays the touched lines out again and puts the caret behind it.
    void ApplyEdit(std::size_t from, std::size_t to, std::string_view bytes, EditKind kind = EditKind::Other);
    // Replaces the selection, as typing and a paste do.
    void Insert(std::string_view bytes, EditKind kind = EditKind::Other);
    void Execute(EditCommand command);
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // The position in a line at a column, and the end of a line.
    std::size_t PositionInLine(std::size_t line, std::size_t column, bool& atLineEnd) const;
    std::size_t LineEndPosition(std::size_t line, bool& atLineEnd) const;
    // The word around a position: [from, to).
    std::pair<std::size_t, std::size_t> WordAt(std::size_t pos) const;
    std::size_t NextPosition(std::size_t pos) const;
    std::size_t PreviousPosition(std::size_t pos) const;
    std::size_t NextWord(std::size_t pos) const;
    std::size_t PreviousWord(std::size_t pos) const;

    // Screen readers and the clipboard see the text with LF line breaks, one character each:
    // offsets there and positions in the document's bytes, both ways.
    std::size_t OffsetOf(std::size_t pos) const;
    std::size_t PositionOf(std::size_t offset) const;
    std::size_t CharacterCount() const;

    std::function<void(const Change&)> onChange;

private:
    void Moved(std::size_t caret, bool select, bool atLineEnd = false);
    void MoveVertically(std::ptrdiff_t lines, bool select);
    void Reapply(const nuvik::TextEdit& edit, std::string_view removed);
    // The text and its lines after an edit, both or neither.
    void ChangeText(const nuvik::TextEdit& edit);
    std::size_t OutsideLineBreak(std::size_t pos) const;
    void Notify(const nuvik::TextEdit* edit, std::string_view removed);

    TextDocument& document_;
    mutable WrappedLines lines_;  // settled as it is read: a fresh layout's, in every step
    std::size_t linesAhead_ = WrappedLines::LinesAhead;
    std::size_t settleStep_ = WrappedLines::SettleStep;
    EditHistory history_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    bool atLineEnd_ = false;
    std::ptrdiff_t preferredColumn_ = -1;  // kept while moving up and down; -1: the caret's own
    std::size_t pageLines_ = 1;
};

}  // namespace components
