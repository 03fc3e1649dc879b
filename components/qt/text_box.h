// The widget of a text box: a word-wrapped, editable text in a font whose characters share one width.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <cstddef>
#include <functional>
#include <optional>

#include "components/text_box_control.h"
#include "components/text_controls.h"

#include "components/qt/text_box_announcer.h"

class QDrag;
class QMimeData;

namespace components::qt {

// Shows and edits its memo's own text, Windows-1252 bytes with CR LF line
// breaks, with no copy of it. What the box does is its memo's
// TextBoxControl; this widget measures the font, hands the control Qt's
// keys, mouse, drags, drops and input methods, paints the rows it gives, and
// keeps the scroll bar, the clipboard, the context menu, the input method's
// pre-edit text and the screen readers (TextBoxAccessible) to itself.
class TextBox : public QAbstractScrollArea {
    // For its class name, by which screen readers get its accessible interface.
    Q_OBJECT

public:
    TextBox(TMemo& memo, QWidget* parent);
    ~TextBox() override;

    // Brings the box up to the program's last write of its memo: the caret goes to the start,
    // the view to the top, and the edits so far cannot be undone. While `busy`, only the top
    // is laid out. Screen readers hear of a new text once, when it is whole.
    void SyncText(bool busy = false);

    TextBoxControl& Box() const { return box_; }
    TextEditor& Editor() const { return box_.Editor(); }
    const WrappedLines& Lines() const { return Editor().Lines(); }
    std::size_t CursorPosition() const { return Editor().Caret(); }
    std::size_t SelectionStart() const { return Editor().SelectionStart(); }
    std::size_t SelectionEnd() const { return Editor().SelectionEnd(); }
    void SetCursorPosition(std::size_t pos, bool keepAnchor = false) { Editor().SetCaret(pos, keepAnchor); }
    void SelectAll() { Editor().SelectAll(); }
    std::size_t FirstVisibleLine() const { return box_.FirstLine(); }
    void ScrollToPosition(std::size_t pos) { box_.ScrollToPosition(pos); }

    // The text in Unicode with LF line breaks, as the clipboard gets it.
    QString PlainText() const;
    // Replaces the selection, as a paste does: Unicode line breaks become CR LF.
    void InsertText(const QString& text);
    // Where the caret, or the character at `pos`, is drawn, in the viewport's coordinates.
    QRect CursorRect() const;
    QRect CharacterRect(std::size_t pos) const;
    // The position under a point of the viewport.
    std::size_t PositionAt(QPoint point, bool& atLineEnd) const;

    // The data a drag of the selection carries, and the caret shown where a drop would go.
    QMimeData* SelectionMimeData() const;
    std::optional<std::size_t> DropPosition() const { return box_.DropPosition(); }
    // The input method's text being composed, shown at the caret until it is committed.
    const QString& PreeditText() const { return preedit_; }

    // Runs a drag of the selection to its end, returning the action of its drop. Qt's offscreen
    // platform runs no drags, so tests deliver the drop's events here; empty: QDrag::exec.
    static inline std::function<Qt::DropAction(QDrag&)> dragRunner;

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
    void UpdateScrollBar();
    void RestartBlink();
    void Changed(const TextEditor::Change& change);
    void StartDrag();
    QRect RectOf(const BoxRect& rect) const;
    int PreeditWidth() const;

    TextBoxControl& box_;
    TForm* form_;  // whose worksheets the context menu offers
    TextBoxAnnouncer announcer_;
    bool caretShown_ = true;   // the blink phase
    bool syncingBar_ = false;  // the scroll bar follows the control, not the other way round
    QString preedit_;
    QBasicTimer blink_;
    QBasicTimer edgeScroll_;  // while a selecting drag is held above or below the text
    QBasicTimer settle_;      // while lines far behind an edit wait to be settled
};

}  // namespace components::qt
