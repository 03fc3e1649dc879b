// The widget of a text box: a word-wrapped, editable text in a font whose characters share one width.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <cstddef>
#include <optional>
#include <string_view>

#include "components/text_editor.h"

namespace vcl {
class TMemo;
}

class QMimeData;

namespace vcl::qt {

// Shows and edits its memo's own text, Windows-1252 bytes with CR LF line
// breaks, with no copy of it: the user's edits go straight into the memo.
// It lays out only line starts and paints only the lines in sight, so a
// text of tens of millions of characters costs no more to show than a
// short one. A line break counts as one place for the caret.
//
// The keys are the platform's usual ones for text (QKeySequence's standard
// keys): moving and selecting by character, word, line, page and text,
// Backspace and Delete, Enter for a new line, undo and redo, the clipboard,
// and the mouse for placing the caret, selecting and the context menu.
// Tab leaves the box. The behaviour is TextEditor's; this widget maps keys,
// the mouse, drags and drops and input methods onto it and paints it, and
// screen readers read it through TextBoxAccessible.
class TextBox : public QAbstractScrollArea {
public:
    TextBox(TMemo& memo, QWidget* parent);

    // The program wrote a new text into the memo: the caret goes to its
    // start, the view to its top, and the edits so far cannot be undone.
    void TextReplaced();
    // The same, while a long run is still writing: only the top of the text is laid out.
    void TextReplacedWhileBusy();

    // The text in Unicode with LF line breaks, as the clipboard gets it.
    QString PlainText() const;
    std::size_t CursorPosition() const { return editor_.Caret(); }
    std::size_t SelectionStart() const { return editor_.SelectionStart(); }
    std::size_t SelectionEnd() const { return editor_.SelectionEnd(); }
    void SetCursorPosition(std::size_t pos, bool keepAnchor = false);
    void SelectAll() { editor_.SelectAll(); }
    // Replaces the selection, as a paste does: Unicode line breaks become CR LF.
    void InsertText(const QString& text);
    // Where the caret is drawn, in the viewport's coordinates.
    QRect CursorRect() const;
    // Where the character at `pos` is drawn, in the viewport's coordinates.
    QRect CharacterRect(std::size_t pos) const;
    // The position under a point of the viewport.
    std::size_t PositionAt(QPoint point, bool& atLineEnd) const;
    std::size_t FirstVisibleLine() const;
    void ScrollToPosition(std::size_t pos);
    const WrappedLines& Lines() const { return editor_.Lines(); }
    TextEditor& Editor() { return editor_; }
    const TextEditor& Editor() const { return editor_; }

    // Dragging and dropping: the data a drag of the selection carries, the
    // caret shown where a drop would go, and a drop of outside data at a position.
    QMimeData* SelectionMimeData() const;
    std::optional<std::size_t> DropPosition() const { return dropPos_; }
    bool DropData(const QMimeData* mime, std::size_t pos);
    // Moves (or with `copy` copies) the selection to `pos` within this box, as one undo step.
    void MoveSelectionTo(std::size_t pos, bool copy);

    // The input method's text being composed, shown at the caret until it is committed.
    const QString& PreeditText() const { return preedit_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void MeasureFont();
    int XOf(std::size_t column) const;  // where a column starts in the viewport
    int LineHeight() const;
    int VisibleLines() const;
    std::size_t ColumnsForWidth() const;

    void StartOver(std::size_t lines);  // a new text from the program, laid out `lines` deep
    void Relayout();
    void UpdateScrollBar();
    void EnsureCaretVisible();
    void RestartBlink();
    void Changed(const TextEditor::Change& change);  // the editor's change, shown and told to screen readers
    void DragTo(QPoint point);                       // the caret follows a mouse drag, scrolling past the edges
    void StartDrag();

    QString SelectedText() const;
    void Copy() const;
    void Cut();
    void Paste();
    void CopyToSelectionClipboard() const;

    TextEditor editor_;
    qreal charWidth_ = 1;     // of every character in the box font
    bool caretShown_ = true;  // the blink phase
    bool selectingByMouse_ = false;
    std::optional<QPoint> dragStart_;  // a press on the selection, which may become a drag
    bool dragging_ = false;            // this box's own drag is under way
    std::optional<std::size_t> dropPos_;
    QString preedit_;
    QBasicTimer blink_;
    QBasicTimer dragScroll_;  // while a drag is held above or below the text
    QPoint dragPoint_;
    std::size_t lastAnchor_ = 0;  // what screen readers were last told
    std::size_t lastCaret_ = 0;
};

}  // namespace vcl::qt
