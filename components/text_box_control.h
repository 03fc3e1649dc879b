// What a text box does, whatever toolkit shows it: the text in cells of one size, the lines in
// sight, hit testing, what to draw, the gestures of the mouse, dragging and dropping, and the keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/key_press.h"
#include "components/text_box_keys.h"
#include "components/text_document.h"
#include "components/text_editor.h"

namespace components {

// A place in a box's text area, in pixels from its top left corner, where the margin begins.
struct BoxPoint {
    double x = 0;
    double y = 0;
};

struct BoxRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A stretch of a box's text drawn marked, beside the selection and apart from it: linked to what
// another box or a table shows, an occurrence of what is looked for, or changed by hand.
enum class MarkKind : std::uint8_t { Linked, Occurrence, Changed };

struct Mark {
    std::size_t from = 0;  // [from, to) of the text
    std::size_t to = 0;
    MarkKind kind = MarkKind::Linked;
};

// What a box asks its owner for: the marks that lie in [from, to) of the text, the stretch in
// sight (marks reaching beyond it are cut to it). So a mark over the whole of a long text, or
// every occurrence of a symbol in it, costs only what shows.
using MarkSource = std::function<void(std::size_t from, std::size_t to, std::vector<Mark>& into)>;

// A row in sight, as a back end paints it.
struct BoxRow {
    std::string text;               // Windows-1252, control characters as middle dots, no more than fits
    std::size_t selectionFrom = 0;  // the selected columns: [from, to)
    std::size_t selectionTo = 0;
    bool breakSelected = false;  // the line break at the row's end is selected too
    bool HasSelection() const { return selectionFrom < selectionTo || breakSelected; }
    struct Span {
        std::size_t from = 0;  // columns: [from, to)
        std::size_t to = 0;
        MarkKind kind = MarkKind::Linked;
    };
    std::vector<Span> marks;  // in the order of their columns
};

// A text as it leaves a box, for the clipboard, a drag or a screen reader: CR LF, or a lone CR
// or LF, becomes one LF.
std::string WithLfLineBreaks(std::string_view bytes);

// A back end measures the box's font and the room it has, turns its events into these calls,
// and paints what RowsInSight and CaretRect say; the rest happens here. The control shows a
// document, which it edits through its own editor; it knows nothing of who owns the document
// (a memo owns its box's, so that caret, selection and undo outlive any view).
class TextBoxControl {
public:
    static constexpr int Margin = 4;      // around the text
    static constexpr int CaretWidth = 2;  // the caret's, and the drop caret's
    // A back end measures this in the box's font: its width over its length is a cell's width,
    // which may be a fraction of a pixel.
    static constexpr std::string_view CellSample = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";

    explicit TextBoxControl(TextDocument& document);
    TextBoxControl(const TextBoxControl&) = delete;
    TextBoxControl& operator=(const TextBoxControl&) = delete;

    const TextDocument& Document() const { return document_; }
    const TextEditor& Editor() const { return editor_; }
    TextEditor& Editor() { return editor_; }

    // The box's font and the room it leaves the text, in pixels; a change lays the text out anew.
    void SetFont(double sampleWidth, int lineHeight);
    void SetViewSize(int width, int height);
    double CellWidth() const { return cellWidth_; }
    int LineHeight() const { return lineHeight_; }
    std::size_t Columns() const { return columns_; }
    std::size_t VisibleLines() const { return visibleLines_; }

    // Brings the box up to a write of the program: the caret goes to the text's start, the view
    // to its top, and the edits so far cannot be undone. While `busy` (a long run goes on) only
    // the lines in sight are laid out, and the next call lays the whole text out. Returns
    // whether there was anything new.
    bool SyncText(bool busy);

    // While a handler runs that may take its writes back (see HandlerRollback): the editor's
    // state and the view of the text the box showed before the handler's writes, set aside by
    // the box's first sync of them (moved, not copied), for the handler's rollback to hold.
    struct Kept {
        struct Shown {
            TextEditor::State editor;
            std::size_t firstLine = 0;
        };
        std::optional<Shown> shown;
    };
    void KeepInto(Kept& kept) { kept_ = &kept; }
    void StopKeeping() { kept_ = nullptr; }
    // The document has put the handler's writes back, to its text of `keptRevision`: where the
    // box showed that text, it shows it again with its caret, selection, undo steps and view as
    // they were (its next sync repaints it); where it showed another, its next sync starts over.
    void PutBack(std::uint64_t keptRevision);

    // Scrolling, by lines. While only the top is laid out, the count is estimated from the size.
    std::size_t FirstLine() const { return firstLine_; }
    // While lines far behind an edit wait to be settled (TextEditor::Lines), the count may still
    // change by a few: SettleLines settles a step of them, when there is time, and says whether
    // more are left.
    std::size_t LineCount() const;
    bool LinesUnsettled() const { return !editor_.LaidOutLines().Settled(); }
    bool SettleLines();
    std::size_t MaxFirstLine() const;
    void ScrollTo(std::size_t line);
    void ScrollToPosition(std::size_t pos);

    // Hit testing: the position under a point (to the nearer edge of a character), and where the
    // character at `pos` is drawn; the caret's own line decides at the end of a wrapped line.
    std::size_t PositionAt(BoxPoint point, bool& atLineEnd) const;
    BoxRect CharacterRect(std::size_t pos) const;
    BoxRect CaretRect() const;  // CaretWidth wide
    double ColumnX(std::size_t column) const { return Margin + static_cast<double>(column) * cellWidth_; }
    double RowY(std::size_t row) const { return Margin + static_cast<double>(row) * lineHeight_; }

    // What to draw: the rows from FirstLine on, one more than fit whole (so that a part of the
    // next line shows), fewer at the text's end, with their marks; whether the caret's line is
    // among them; and where a drop would go.
    std::vector<BoxRow> RowsInSight() const;
    // Where the marks come from (none: no marks), and that what it says has changed: both repaint.
    void SetMarkSource(MarkSource source);
    // The marks as the rows in sight draw them, in the text's positions, in their order; the
    // pieces of one mark that wraps over rows joined again.
    std::vector<Mark> MarksInSight() const;
    void MarksChanged() { ViewChanged(); }
    // The stretch of the text in sight: [first, second).
    std::pair<std::size_t, std::size_t> TextInSight() const;
    // Scrolls so that `pos` is in sight, unless it is already: the line it is on, at the top.
    void ScrollToShow(std::size_t pos);
    bool CaretInSight() const;
    std::optional<std::size_t> DropPosition() const { return dropPos_; }

    // The mouse's left button. A press on the selection may become a drag of it: Move says
    // when it has gone `dragDistance` pixels, and the back end starts its toolkit's drag. Held
    // above or below the text while selecting, the text scrolls: the back end calls EdgeTick
    // every 50 ms while EdgeScrolling() says so.
    void Press(BoxPoint point, bool shift);
    bool Move(BoxPoint point);     // whether a drag of the selection begins
    bool Release(BoxPoint point);  // whether a selection by the mouse ended
    void DoubleClick(BoxPoint point);
    bool EdgeScrolling() const;
    void EdgeTick();
    // The middle button's paste of `bytes` at a point.
    void PasteAt(BoxPoint point, std::string_view bytes);
    // A touch screen's gestures: a tap places the caret, a long press picks the word, and moving
    // on after it takes the selection along (from the word's start, or its end when moving back).
    void Tap(BoxPoint point);
    void LongPress(BoxPoint point);
    void ExtendTo(BoxPoint point);
    int dragDistance = 10;

    // Dragging and dropping. The box's own drag carries its selection (as ClipboardText); it
    // moves it within the box or, dropped on another box, there, where DragEnded gives it up.
    void DragStarted();
    bool OwnDrag() const { return ownDrag_.has_value(); }
    // Something dragged over the box: the drop caret follows it, and the text scrolls to it.
    void DragOver(BoxPoint point);
    void DragLeft();
    // A drop at a point, one undo step. The box's own drag moves the selection there, or with
    // `copy` copies it; anything else, already in the system's bytes, is inserted and selected.
    void Drop(BoxPoint point, std::string_view bytes, bool copy);
    // The box's own drag has ended, with a move to another box or program when `moved`.
    void DragEnded(bool moved);
    // Within the box, as one undo step: the selection moved (or copied) to `pos`.
    void MoveSelectionTo(std::size_t pos, bool copy);
    // `bytes` inserted at `pos` and selected, as one undo step.
    void InsertAndSelect(std::size_t pos, std::string_view bytes);

    // A key: moves and edits happen here; for the clipboard's commands the back end calls
    // ClipboardText, DeleteSelection or Paste. Returns what the key does (nothing: not the box's).
    BoxKeyAction Key(const KeyPress& press);
    KeyScheme keyScheme = KeyScheme::Standard;

    // Text from outside, already in the system's bytes (converted by the rules of every text
    // that comes in): typed text joins the typing before it into one undo step.
    void Type(std::string_view bytes);
    void Paste(std::string_view bytes);
    void DeleteSelection();
    // The selection as it leaves the box: Windows-1252 with LF line breaks.
    std::string ClipboardText() const;

    // After every change of the text, the caret or the selection, with the caret kept in sight:
    // for the view, and then for the box's owner.
    std::function<void(const TextEditor::Change&)> onChange;
    std::function<void(const TextEditor::Change&)> onOwnerChange;
    // After the view alone changed: scrolled, or the drop caret moved.
    std::function<void()> onViewChange;

private:
    void Changed(const TextEditor::Change& change);
    void ViewChanged();
    void Relayout();
    void EndGestures();
    void SelectTo(BoxPoint point);

    TextDocument& document_;
    TextEditor editor_;
    double cellWidth_ = 1;
    int lineHeight_ = 1;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    std::size_t columns_ = 1;
    std::size_t visibleLines_ = 1;
    std::size_t firstLine_ = 0;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};             // of the document's text the box shows
    bool putBack_ = false;                                        // shows a text put back, not yet repainted
    Kept* kept_ = nullptr;                                        // while a handler runs
    bool selecting_ = false;                                      // by the mouse
    BoxPoint lastPoint_;                                          // of the mouse while selecting
    std::optional<BoxPoint> pressOnSelection_;                    // may become a drag, or a click if the mouse stays
    std::optional<std::pair<std::size_t, std::size_t>> ownDrag_;  // the selection it carries
    std::optional<std::size_t> dropPos_;
    std::optional<std::pair<std::size_t, std::size_t>> pressedWord_;  // by a long press
    MarkSource marks_;
};

}  // namespace components
