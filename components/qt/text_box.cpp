// A text box that lays out and paints only what is in sight.
#include "components/qt/text_box.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <string>

#include "components/form.h"

#include "components/qt/box_clipboard.h"
#include "components/qt/cp1252.h"
#include "components/qt/qt_keys.h"

namespace components::qt {
namespace {

// Passes Qt's events to the memo's TextBoxControl and paints the rows the control hands back.
// Input goes in as calls on box_, whose onChange and onViewChange callbacks come back as scroll
// bar updates, repaints and announcements to screen readers. No copy of the text is kept here; a
// paint asks for the rows in sight and draws them in layers. Three timers, for the blinking caret,
// scrolling at the edge and settling lines, share timerEvent. The constructor hands over the font
// and the view size before its first SyncText, so that the text is laid out with real measures.
QColor MarkFill(MarkKind kind)
{
    switch (kind) {
    case MarkKind::Linked: return QColor(255, 255, 255, 70);
    case MarkKind::Occurrence: return QColor(255, 255, 255, 40);
    case MarkKind::Changed: return QColor(200, 0, 0, 200);
    }
    return {};
}

// Rounds to whole pixels first: a mouse position of 10.6, 3.2 reaches the control as 11, 3.
BoxPoint PointOf(QPointF position)
{
    const QPoint p = position.toPoint();
    return {static_cast<double>(p.x()), static_cast<double>(p.y())};
}

}  // namespace

// The control belongs to the memo and is held by reference, so the memo has to outlive this
// widget; even the destructor writes to it.
TextBox::TextBox(TMemo& memo, QWidget* parent) : QAbstractScrollArea(parent), box_(memo.Box()), form_(FormOf(memo))
{
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);  // drags arrive at the viewport, which hands them to the box
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // The bar counts lines, not pixels, so one step is one line.
    verticalScrollBar()->setSingleStep(1);
    // Values that UpdateScrollBar sets came from the control and must not go back to it as a
    // scroll; the flag lets through the moves made on the bar itself.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int line) {
        if (!syncingBar_)
            box_.ScrollTo(static_cast<std::size_t>(line));
    });
    box_.dragDistance = QApplication::startDragDistance();
    box_.onChange = [this](const TextEditor::Change& change) { Changed(change); };
    box_.onViewChange = [this] {
        UpdateScrollBar();
        viewport()->update();
    };
    MeasureFont();
    box_.SetViewSize(viewport()->width(), viewport()->height());
    SyncText();
}

TextBox::~TextBox()
{
    // Both callbacks hold this widget's pointer while the control lives on with the memo, so a
    // later edit would call into a destroyed widget.
    box_.onChange = nullptr;
    box_.onViewChange = nullptr;
}

void TextBox::MeasureFont()
{
    // The advance the painter really uses, which may be a fraction of a pixel.
    const QString sample = QString::fromLatin1(TextBoxControl::CellSample.data(),
                                               static_cast<qsizetype>(TextBoxControl::CellSample.size()));
    // The width is that of the whole sample string, kept as a fraction so that rounding errors do
    // not add up along a row; the height is in whole pixels.
    box_.SetFont(QFontMetricsF(font()).horizontalAdvance(sample), fontMetrics().height());
}

void TextBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        MeasureFont();
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    box_.SetViewSize(viewport()->width(), viewport()->height());
}

void TextBox::SyncText(bool busy)
{
    // The control answers false when there is nothing to take over; the composed text, the bar and
    // the screen readers are then left alone.
    if (!box_.SyncText(busy))
        return;
    // Text still being composed belonged to the old content, and would be painted at the caret of
    // the new one.
    preedit_.clear();
    UpdateScrollBar();
    viewport()->update();
    announcer_.Replaced(*this, Editor(), busy);
}

void TextBox::UpdateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    // setRange may clamp the bar's old value and signal it before setValue has run. Without the
    // flag that passing value would scroll the control.
    syncingBar_ = true;
    // The bar counts in int, so the line number is capped before the cast: 3000000000 becomes
    // 2147483647 instead of turning negative.
    bar->setRange(0, static_cast<int>(std::min<std::size_t>(box_.MaxFirstLine(), INT_MAX)));
    bar->setPageStep(static_cast<int>(box_.VisibleLines()));
    bar->setValue(static_cast<int>(std::min<std::size_t>(box_.FirstLine(), INT_MAX)));
    syncingBar_ = false;
}

void TextBox::Changed(const TextEditor::Change& change)
{
    UpdateScrollBar();
    RestartBlink();
    viewport()->update();
    announcer_.Changed(*this, Editor(), change);
    // A timer that already runs is left to go on; timerEvent stops it when SettleLines reports
    // that nothing is left.
    if (box_.LinesUnsettled() && !settle_.isActive())
        settle_.start(0, this);  // a step at a time, between the events
}

QString TextBox::PlainText() const { return Cp1252ToBoxText(Editor().Text().str()); }

void TextBox::InsertText(const QString& text) { box_.Paste(BoxTextToCp1252(text)); }

void TextBox::RestartBlink()
{
    // Starting with the visible phase keeps the caret in sight while someone types, as each change
    // comes through here.
    caretShown_ = true;
    // The flash time covers a full cycle, on and off, so half of it is one phase: 1000 ms gives a
    // tick every 500. At zero or below the caret stays on without blinking.
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

// Rounds both edges and takes the width from them, so that neighbouring cells meet without gap or
// overlap. With x 7.5 and width 7.5 the left edge is 8 and the right 15, a width of 7; rounding
// the width by itself would give 8 and run into the next cell.
QRect TextBox::RectOf(const BoxRect& rect) const
{
    const int left = qRound(rect.x);
    return {left, qRound(rect.y), qRound(rect.x + rect.width) - left, box_.LineHeight()};
}

QRect TextBox::CharacterRect(std::size_t pos) const { return RectOf(box_.CharacterRect(pos)); }

QRect TextBox::CursorRect() const { return RectOf(box_.CaretRect()); }

std::size_t TextBox::PositionAt(QPoint point, bool& atLineEnd) const
{
    return box_.PositionAt(PointOf(point), atLineEnd);
}

QMimeData* TextBox::SelectionMimeData() const { return qt::SelectionMimeData(box_); }

bool TextBox::event(QEvent* event)
{
    // The box's own keys win over the window's shortcuts while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key to keyPressEvent as an ordinary press
        // instead of trying shortcuts. Typing with Alt held is not claimed, which leaves menu
        // mnemonics working.
        if (ActionOfBoxKey(KeyPressOf(*key), box_.keyScheme).kind != BoxKeyAction::Kind::None ||
            (TypesText(*key) && !(key->modifiers() & Qt::AltModifier))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    // The clipboard is this widget's part, so those three kinds are carried out here. Other kinds
    // need nothing more, and None goes on to be tried as typed text.
    switch (box_.Key(KeyPressOf(*event)).kind) {
    case BoxKeyAction::Kind::None: break;
    case BoxKeyAction::Kind::Copy: CopyToClipboard(box_); return;
    case BoxKeyAction::Kind::Cut: CutToClipboard(box_); return;
    case BoxKeyAction::Kind::Paste: PasteFromClipboard(box_); return;
    default: return;
    }
    if (TypesText(*event))
        box_.Type(ToCp1252(event->text()));
    else
        event->ignore();
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        box_.Press(PointOf(event->position()), event->modifiers() & Qt::ShiftModifier);
    else if (event->button() == Qt::MiddleButton)
        PasteSelectionClipboard(box_, PointOf(event->position()));
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    // True means that this movement turned into a drag of the selection, which StartDrag then runs
    // to its end before returning.
    if (box_.Move(PointOf(event->position()))) {
        StartDrag();
        return;
    }
    // A mouse held still sends no move events, so a timer keeps the scrolling going, 20 ticks a
    // second, until a move back inside or the release stops it.
    if (!box_.EdgeScrolling())
        edgeScroll_.stop();
    else if (!edgeScroll_.isActive())
        edgeScroll_.start(50, this);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && box_.Release(PointOf(event->position()))) {
        edgeScroll_.stop();
        CopyToSelectionClipboard(box_);
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    box_.DoubleClick(PointOf(event->position()));
    CopyToSelectionClipboard(box_);
}

void TextBox::StartDrag()
{
    auto* drag = new QDrag(this);
    drag->setMimeData(SelectionMimeData());
    // exec handles events until the drop is over, and a drop on this same box arrives in dropEvent
    // meanwhile. The control has to know of the drag before that, since dropEvent asks it for
    // OwnDrag.
    box_.DragStarted();
    const Qt::DropAction action =
        dragRunner ? dragRunner(*drag) : drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // A copy and a cancelled drag both count as no move.
    box_.DragEnded(action == Qt::MoveAction);
}

void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Without an accepted enter event Qt sends this box neither the moves nor the drop.
    if (CanDrop(event->mimeData()))
        event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    box_.DragOver(PointOf(event->position()));  // in the viewport's coordinates
    event->acceptProposedAction();
}

void TextBox::dragLeaveEvent(QDragLeaveEvent*) { box_.DragLeft(); }

void TextBox::dropEvent(QDropEvent* event)
{
    const BoxPoint point = PointOf(event->position());
    const bool copy = event->dropAction() == Qt::CopyAction;
    // For its own drag the control gets no bytes. The action set here is the one exec returns in
    // StartDrag, so a drop that is not a copy reaches DragEnded as a move.
    if (box_.OwnDrag()) {
        box_.Drop(point, {}, copy);
        event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
    } else if (const std::optional<std::string> bytes = DroppedBytes(event->mimeData())) {
        box_.Drop(point, *bytes, copy);
        event->acceptProposedAction();
    } else {
        // Data that yields no text ends like a drag that left the box.
        box_.DragLeft();
        event->ignore();
    }
    setFocus(Qt::OtherFocusReason);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard (the menu key, Shift+F10) the menu opens at the caret.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // The bottom of the caret's rectangle is used so that the menu does not cover the line being
    // edited.
    ExecContextMenu(box_, form_, this,
                    byKeyboard ? viewport()->mapToGlobal(CursorRect().bottomLeft()) : event->globalPos());
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

void TextBox::timerEvent(QTimerEvent* event)
{
    // A stopped timer has an id that no running timer carries, so its branch is not taken by
    // mistake. Edge scrolling is stopped by the mouse handlers, not here.
    if (event->timerId() == edgeScroll_.timerId()) {
        box_.EdgeTick();
    } else if (event->timerId() == settle_.timerId()) {
        if (!box_.SettleLines())
            settle_.stop();
    } else if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update(CursorRect());
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// The distances do not matter, as the rows are fetched afresh when painting.
void TextBox::scrollContentsBy(int, int) { viewport()->update(); }

// Later layers cover earlier ones: background, mark fills, text, mark lines, selection, composed
// text, drop caret and at last the caret. Moving the selection before the text, for instance,
// would hide the highlighted colour's letters under the plain ones.
void TextBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().brush(QPalette::Base));
    painter.setFont(font());
    const int height = box_.LineHeight();
    const int ascent = fontMetrics().ascent();
    const auto x = [this](std::size_t column) { return qRound(box_.ColumnX(column)); };
    const std::vector<BoxRow> rows = box_.RowsInSight();
    const QColor text = palette().color(QPalette::Text);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BoxRow& row = rows[i];
        const int y = qRound(box_.RowY(i));
        // The selection's columns index this string further down, which relies on one QChar for
        // each byte of the row.
        const QString shown = FromCp1252(row.text);
        // A mark is a fill under the text and a line or frame over it, in the text's own colour,
        // so that it shows beside the selection and not by its colour alone.
        for (const BoxRow::Span& mark : row.marks)
            painter.fillRect(QRect(x(mark.from), y, x(mark.to) - x(mark.from), height), MarkFill(mark.kind));
        painter.setPen(text);
        painter.drawText(TextBoxControl::Margin, y + ascent, shown);
        for (const BoxRow::Span& mark : row.marks) {
            const QRect band(x(mark.from), y, x(mark.to) - x(mark.from), height);
            switch (mark.kind) {
            // QRect's bottom is the last row inside it: for y 0 and height 16 it is 15, so this
            // line fills rows 14 and 15.
            case MarkKind::Linked: painter.fillRect(band.left(), band.bottom() - 1, band.width(), 2, text); break;
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the
            // band is shrunk to keep the frame inside.
            case MarkKind::Occurrence: painter.drawRect(band.adjusted(0, 0, -1, -1)); break;
            case MarkKind::Changed:  // a double line
                // With y 0 and height 16 the lines lie on rows 15 and 13, with row 14 left open
                // between them.
                painter.fillRect(band.left(), band.bottom(), band.width(), 1, text);
                painter.fillRect(band.left(), band.bottom() - 2, band.width(), 1, text);
                break;
            }
        }
        if (!row.HasSelection())
            continue;
        // The selected part, drawn again over its highlight; a selected line break as half a cell.
        const int left = x(row.selectionFrom);
        // With a cell of 8 pixels a selected break adds 4, which gives the highlight a width even
        // on an empty row.
        const int right = x(row.selectionTo) + (row.breakSelected ? qRound(box_.CellWidth() / 2) : 0);
        painter.fillRect(QRect(left, y, right - left, height), palette().brush(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(left, y + ascent,
                         shown.mid(static_cast<qsizetype>(row.selectionFrom),
                                   static_cast<qsizetype>(row.selectionTo - row.selectionFrom)));
    }
    // This covers the row's own text without shifting it, since the memo does not hold the
    // composed text yet.
    if (!preedit_.isEmpty()) {
        // The text being composed, underlined, over what follows the caret.
        const QRect caret = CursorRect();
        const QRect band(caret.left(), caret.top(), PreeditWidth(), height);
        painter.fillRect(band, palette().brush(QPalette::Base));
        painter.setPen(palette().color(QPalette::Text));
        QFont underlined = font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.drawText(band.left(), band.top() + ascent, preedit_);
        painter.setFont(font());
    }
    if (const std::optional<std::size_t> drop = box_.DropPosition()) {
        QRect at = CharacterRect(*drop);  // where a drop would go
        at.setWidth(TextBoxControl::CaretWidth);
        painter.fillRect(at, palette().brush(QPalette::Text));
    }
    // While text is being composed the caret stands behind it, not at the editor's position.
    if (hasFocus() && caretShown_)
        painter.fillRect(CursorRect().translated(PreeditWidth(), 0), palette().brush(QPalette::Text));
}

}  // namespace components::qt
