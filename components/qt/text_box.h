// The widget of a text box: a word-wrapped, editable text in a font whose characters share one width.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <cstddef>
#include <string_view>

#include "components/qt/edit_history.h"
#include "components/qt/wrapped_lines.h"

namespace vcl {
class TMemo;
}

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
// Tab leaves the box.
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
    std::size_t CursorPosition() const { return caret_; }
    std::size_t SelectionStart() const;
    std::size_t SelectionEnd() const;
    void SetCursorPosition(std::size_t pos, bool keepAnchor = false);
    void SelectAll();
    // Replaces the selection, as a paste does: Unicode line breaks become CR LF.
    void InsertText(const QString& text);
    // Where the caret is drawn, in the viewport's coordinates.
    QRect CursorRect() const;
    std::size_t FirstVisibleLine() const;
    const WrappedLines& Lines() const { return lines_; }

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

private:
    enum class EditKind { Typed, Other };

    nuvik::TextView Text() const;
    std::size_t TextSize() const;
    void MeasureFont();
    int XOf(std::size_t column) const;  // where a column starts in the viewport
    int LineHeight() const;
    int VisibleLines() const;
    std::size_t ColumnsForWidth() const;

    void StartOver(std::size_t lines);  // a new text from the program, laid out `lines` deep
    void Relayout();
    void UpdateScrollBar();
    void EnsureCaretVisible();
    void CaretMoved();
    void RestartBlink();

    // The line the caret is drawn on: at a wrap, the end of the line before when the caret went there by End.
    std::size_t CaretLine() const;
    std::size_t PositionAt(QPoint point, bool& atLineEnd) const;
    std::size_t NextPosition(std::size_t pos) const;
    std::size_t PreviousPosition(std::size_t pos) const;
    std::size_t NextWord(std::size_t pos) const;
    std::size_t PreviousWord(std::size_t pos) const;
    std::size_t PositionInLine(std::size_t line, std::size_t column, bool& atLineEnd) const;
    std::size_t LineEndPosition(std::size_t line, bool& atLineEnd) const;
    void MoveVertically(std::ptrdiff_t lines, bool select);
    void DragTo(QPoint point);  // the caret follows a mouse drag, scrolling past the edges

    bool HasSelection() const { return caret_ != anchor_; }
    QString SelectedText() const;
    void Replace(std::size_t from, std::size_t to, std::string_view bytes, EditKind kind);
    void DeleteSelection();
    void Undo();
    void Redo();
    void Reapply(const nuvik::TextEdit& edit);  // an edit from the history, recorded no more
    void Copy() const;
    void Cut();
    void Paste();
    void CopyToSelectionClipboard() const;

    TMemo& memo_;
    WrappedLines lines_;
    qreal charWidth_ = 1;  // of every character in the box font
    EditHistory history_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    bool atLineEnd_ = false;       // the caret sits at the end of a wrapped line, not the start of the next
    int preferredColumn_ = -1;     // kept while moving up and down; -1: the caret's own
    bool caretShown_ = true;       // the blink phase
    bool selectingByMouse_ = false;
    QBasicTimer blink_;
    QBasicTimer dragScroll_;  // while a drag is held above or below the text
    QPoint dragPoint_;
};

}  // namespace vcl::qt
