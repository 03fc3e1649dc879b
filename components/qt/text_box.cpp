// A text box that lays out and paints only what is in sight.
#include "components/qt/text_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/file_reading.h"
#include "core/text_import.h"

#include "components/text_controls.h"

#include "components/qt/cp1252.h"
#include "components/qt/text_box_accessible.h"

namespace vcl::qt {
namespace {

constexpr int Margin = 4;  // around the text, as Qt's own text boxes keep it

// What a line shows: control characters, which would draw as nothing and
// put the caret out of step with the text, are shown as a middle dot.
QString Shown(std::string_view bytes)
{
    QString text = FromCp1252(bytes);
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t')
            c = QLatin1Char(' ');
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            c = QChar(0x00B7);
    }
    return text;
}

bool IsTypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const auto mods = event->modifiers();
    // Ctrl with a letter is a command; AltGr arrives as Ctrl+Alt on some systems.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier))
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The keys of the box: each standard key sequence with what it does.
struct MoveKey {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    CaretMove to;
};
constexpr MoveKey MoveKeys[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, CaretMove::NextChar},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, CaretMove::PreviousChar},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, CaretMove::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, CaretMove::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, CaretMove::NextLine},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, CaretMove::PreviousLine},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, CaretMove::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, CaretMove::PreviousPage},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, CaretMove::LineStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, CaretMove::LineEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, CaretMove::TextStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, CaretMove::TextEnd},
};

struct EditKey {
    QKeySequence::StandardKey key;
    EditCommand command;
};
constexpr EditKey EditKeys[] = {
    {QKeySequence::DeleteStartOfWord, EditCommand::DeletePreviousWord},
    {QKeySequence::DeleteEndOfWord, EditCommand::DeleteNextWord},
    {QKeySequence::Delete, EditCommand::DeleteNextChar},
    {QKeySequence::Undo, EditCommand::Undo},
    {QKeySequence::Redo, EditCommand::Redo},
};

// The local files of a drop, in order; nothing for other data.
QStringList LocalFiles(const QMimeData* data)
{
    QStringList files;
    if (data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

}  // namespace

TextBox::TextBox(TMemo& memo, QWidget* parent) : QAbstractScrollArea(parent), editor_(memo)
{
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);  // drags arrive at the viewport, which hands them to the box
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    editor_.onChange = [this](const TextEditor::Change& change) { Changed(change); };
    TextBoxAccessible::Register();
    MeasureFont();
    StartOver(SIZE_MAX);
}

void TextBox::MeasureFont()
{
    // The advance the painter really uses, which may be a fraction of a
    // pixel; every character of the box font has the same one.
    constexpr int Sample = 64;
    charWidth_ = qMax(1.0, QFontMetricsF(font()).horizontalAdvance(QString(Sample, QLatin1Char('M'))) / Sample);
}

void TextBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        MeasureFont();
        Relayout();
    }
}

int TextBox::XOf(std::size_t column) const { return Margin + qRound(static_cast<qreal>(column) * charWidth_); }

int TextBox::LineHeight() const { return qMax(1, fontMetrics().height()); }

int TextBox::VisibleLines() const { return qMax(1, (viewport()->height() - Margin) / LineHeight()); }

std::size_t TextBox::ColumnsForWidth() const
{
    return static_cast<std::size_t>(qMax(1.0, std::floor((viewport()->width() - 2 * Margin) / charWidth_)));
}

std::size_t TextBox::FirstVisibleLine() const { return static_cast<std::size_t>(verticalScrollBar()->value()); }

void TextBox::TextReplaced()
{
    StartOver(SIZE_MAX);
    // One event for the whole write, however many steps made it.
    if (TextBoxAccessible::Wanted()) {
        QAccessibleTextUpdateEvent update(this, 0, QString(), PlainText());
        TextBoxAccessible::Send(update);
    }
}

void TextBox::TextReplacedWhileBusy() { StartOver(static_cast<std::size_t>(VisibleLines()) + 1); }

void TextBox::StartOver(std::size_t lines)
{
    preedit_.clear();
    editor_.SetPageLines(static_cast<std::size_t>(VisibleLines()));
    editor_.StartOver(ColumnsForWidth(), lines);
    lastAnchor_ = lastCaret_ = 0;
    UpdateScrollBar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TextBox::Relayout()
{
    editor_.Relayout(ColumnsForWidth());
    UpdateScrollBar();
    viewport()->update();
}

void TextBox::UpdateScrollBar()
{
    // While only the top is laid out, the length is estimated from the text's size.
    const WrappedLines& lines = editor_.Lines();
    const std::size_t count = lines.Complete() ? lines.Count() : editor_.TextSize() / lines.Columns() + 1;
    const auto visible = static_cast<std::size_t>(VisibleLines());
    const auto max = count > visible ? count - visible : 0;
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::size_t>(max, INT_MAX)));
    verticalScrollBar()->setPageStep(VisibleLines());
    editor_.SetPageLines(visible);
}

void TextBox::Changed(const TextEditor::Change& change)
{
    if (change.edit != nullptr)
        UpdateScrollBar();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
    if (!TextBoxAccessible::Wanted())
        return;
    // Screen readers count characters of the text with LF line breaks.
    if (change.edit != nullptr) {
        const int at = static_cast<int>(editor_.OffsetOf(change.edit->pos));
        const QString removed = Cp1252ToBoxText(change.removed);
        const QString inserted = Cp1252ToBoxText(change.edit->inserted);
        if (removed.isEmpty()) {
            QAccessibleTextInsertEvent event(this, at, inserted);
            TextBoxAccessible::Send(event);
        } else if (inserted.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, at, removed);
            TextBoxAccessible::Send(event);
        } else {
            QAccessibleTextUpdateEvent event(this, at, removed, inserted);
            TextBoxAccessible::Send(event);
        }
    }
    if (editor_.Anchor() != lastAnchor_ || editor_.Caret() != lastCaret_ || change.edit != nullptr) {
        if (editor_.HasSelection() || lastAnchor_ != lastCaret_) {
            QAccessibleTextSelectionEvent event(this, static_cast<int>(editor_.OffsetOf(SelectionStart())),
                                                static_cast<int>(editor_.OffsetOf(SelectionEnd())));
            event.setCursorPosition(static_cast<int>(editor_.OffsetOf(CursorPosition())));
            TextBoxAccessible::Send(event);
        }
        QAccessibleTextCursorEvent caret(this, static_cast<int>(editor_.OffsetOf(CursorPosition())));
        TextBoxAccessible::Send(caret);
    }
    lastAnchor_ = editor_.Anchor();
    lastCaret_ = editor_.Caret();
}

QString TextBox::PlainText() const { return Cp1252ToBoxText(editor_.Text().str()); }

void TextBox::SetCursorPosition(std::size_t pos, bool keepAnchor) { editor_.SetCaret(pos, keepAnchor); }

void TextBox::RestartBlink()
{
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

QRect TextBox::CharacterRect(std::size_t pos) const
{
    const WrappedLines& lines = editor_.Lines();
    const std::size_t line = pos == editor_.Caret() ? editor_.CaretLine() : lines.LineOf(pos);
    const std::size_t column = std::min(pos - lines.Start(line), lines.Columns());
    const int x = XOf(column);
    const int y = Margin + (static_cast<int>(line) - static_cast<int>(FirstVisibleLine())) * LineHeight();
    return {x, y, XOf(column + 1) - x, LineHeight()};
}

QRect TextBox::CursorRect() const
{
    QRect rect = CharacterRect(editor_.Caret());
    rect.setWidth(2);
    return rect;
}

void TextBox::EnsureCaretVisible() { ScrollToPosition(editor_.Caret()); }

void TextBox::ScrollToPosition(std::size_t pos)
{
    const std::size_t at = pos == editor_.Caret() ? editor_.CaretLine() : editor_.Lines().LineOf(pos);
    const auto line = static_cast<int>(std::min<std::size_t>(at, INT_MAX));
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + VisibleLines())
        bar->setValue(line - VisibleLines() + 1);
}

std::size_t TextBox::PositionAt(QPoint point, bool& atLineEnd) const
{
    const WrappedLines& lines = editor_.Lines();
    const int row = (point.y() - Margin) / LineHeight() - (point.y() < Margin ? 1 : 0);
    const auto line = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(FirstVisibleLine()) + row, 0, static_cast<std::ptrdiff_t>(lines.Count()) - 1));
    // To the nearer edge of the character under the point.
    const qreal column = std::floor(std::max(0, point.x() - Margin) / charWidth_ + 0.5);
    return editor_.PositionInLine(line, static_cast<std::size_t>(column), atLineEnd);
}

QString TextBox::SelectedText() const { return Cp1252ToBoxText(editor_.SelectedBytes()); }

void TextBox::InsertText(const QString& text) { editor_.Insert(BoxTextToCp1252(text)); }

void TextBox::Copy() const
{
    if (editor_.HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

void TextBox::Cut()
{
    if (!editor_.HasSelection())
        return;
    Copy();
    editor_.Execute(EditCommand::DeleteNextChar);  // with a selection: deletes it
}

void TextBox::Paste()
{
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        InsertText(text);
}

void TextBox::CopyToSelectionClipboard() const
{
    QClipboard* clipboard = QApplication::clipboard();
    if (editor_.HasSelection() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

bool TextBox::event(QEvent* event)
{
    // The box's own keys win over the window's shortcuts while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (auto standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                              QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Delete})
            if (key->matches(standard)) {
                event->accept();
                return true;
            }
        if (IsTypedText(key) && !(key->modifiers() & Qt::AltModifier)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    for (const MoveKey& k : MoveKeys) {
        if (event->matches(k.move) || event->matches(k.select)) {
            editor_.Move(k.to, event->matches(k.select));
            return;
        }
    }
    for (const EditKey& k : EditKeys) {
        if (event->matches(k.key)) {
            editor_.Execute(k.command);
            return;
        }
    }
    const auto others = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (event->matches(QKeySequence::SelectAll))
        SelectAll();
    else if (event->matches(QKeySequence::Copy))
        Copy();
    else if (event->matches(QKeySequence::Cut))
        Cut();
    else if (event->matches(QKeySequence::Paste))
        Paste();
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        editor_.Execute(EditCommand::DeletePreviousChar);
    else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !others)
        editor_.Execute(EditCommand::NewLine);
    else if (IsTypedText(event))
        editor_.Insert(ToCp1252(event->text()), EditKind::Typed);
    else
        event->ignore();
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    bool atEnd = false;
    const QPoint point = event->position().toPoint();
    const std::size_t pos = PositionAt(point, atEnd);
    if (event->button() == Qt::LeftButton) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        if (!shift && editor_.HasSelection() && pos >= SelectionStart() && pos < SelectionEnd()) {
            dragStart_ = point;  // a drag of the selection, or a click if the mouse does not move
            return;
        }
        selectingByMouse_ = true;
        editor_.SetCaret(pos, shift, atEnd);
    } else if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        const QString text = QApplication::clipboard()->text(QClipboard::Selection);
        editor_.SetCaret(pos);
        if (!text.isEmpty())
            InsertText(text);
    }
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (dragStart_) {
        if ((point - *dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
            dragStart_.reset();
            StartDrag();
        }
        return;
    }
    if (!selectingByMouse_)
        return;
    dragPoint_ = point;
    // Held above or below the text, the selection goes on scrolling.
    const bool outside = dragPoint_.y() < 0 || dragPoint_.y() > viewport()->height();
    if (outside && !dragScroll_.isActive())
        dragScroll_.start(50, this);
    else if (!outside)
        dragScroll_.stop();
    DragTo(dragPoint_);
}

void TextBox::DragTo(QPoint point)
{
    QScrollBar* bar = verticalScrollBar();
    if (point.y() < 0)
        bar->setValue(bar->value() - 1);
    else if (point.y() > viewport()->height())
        bar->setValue(bar->value() + 1);
    bool atEnd = false;
    editor_.SetCaret(PositionAt(point, atEnd), true, atEnd);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (dragStart_) {
        // A click on the selection that did not become a drag places the caret.
        bool atEnd = false;
        editor_.SetCaret(PositionAt(*dragStart_, atEnd), false, atEnd);
        dragStart_.reset();
    }
    if (selectingByMouse_) {
        selectingByMouse_ = false;
        dragScroll_.stop();
        CopyToSelectionClipboard();
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragStart_.reset();
    bool atEnd = false;
    editor_.SelectWordAt(PositionAt(event->position().toPoint(), atEnd));
    CopyToSelectionClipboard();
}

QMimeData* TextBox::SelectionMimeData() const
{
    auto* mime = new QMimeData;
    mime->setText(SelectedText());
    return mime;
}

void TextBox::StartDrag()
{
    auto* drag = new QDrag(this);
    drag->setMimeData(SelectionMimeData());
    dragging_ = true;
    const std::size_t from = SelectionStart();
    const std::size_t to = SelectionEnd();
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    const bool movedOut = dragging_ && action == Qt::MoveAction;  // dropEvent clears it for a drop here
    dragging_ = false;
    if (movedOut && editor_.SelectionStart() == from && editor_.SelectionEnd() == to)
        editor_.ApplyEdit(from, to, {});  // moved to another box or program: the source gives it up
}

void TextBox::MoveSelectionTo(std::size_t pos, bool copy)
{
    const std::size_t from = SelectionStart();
    const std::size_t to = SelectionEnd();
    if (!editor_.HasSelection() || (pos >= from && pos <= to && !copy))
        return;  // onto itself
    const std::string moved = editor_.SelectedBytes();
    if (copy) {
        editor_.ApplyEdit(pos, pos, moved);
    } else if (pos > to) {
        // One edit over both places, so that one undo takes the move back.
        std::string buffer;
        const std::string between(editor_.Text().slice(to, pos - to, buffer));
        editor_.ApplyEdit(from, pos, between + moved);
    } else {
        std::string buffer;
        const std::string between(editor_.Text().slice(pos, from - pos, buffer));
        editor_.ApplyEdit(pos, to, moved + between);
        editor_.Select(pos, pos + moved.size());
        return;
    }
    editor_.Select(editor_.Caret() - moved.size(), editor_.Caret());
}

bool TextBox::DropData(const QMimeData* mime, std::size_t pos)
{
    std::string bytes;
    const QStringList files = LocalFiles(mime);
    if (!files.isEmpty()) {
        // A file comes in as a file opened by the window does.
        for (const QString& file : files) {
            try {
                bytes += nuvik::ImportText(nuvik::ReadWholeFile(file.toStdString()));
            } catch (const nuvik::FileError&) {
                return false;  // nothing of a drop that cannot be read whole
            }
        }
    } else if (mime->hasText()) {
        bytes = BoxTextToCp1252(mime->text());
    } else {
        return false;
    }
    editor_.SetCaret(pos);
    editor_.ApplyEdit(editor_.Caret(), editor_.Caret(), bytes);
    editor_.Select(editor_.Caret() - bytes.size(), editor_.Caret());
    return true;
}

void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText() || !LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    bool atEnd = false;
    dropPos_ = PositionAt(event->position().toPoint(), atEnd);  // in the viewport's coordinates
    ScrollToPosition(*dropPos_);
    event->acceptProposedAction();
    viewport()->update();
}

void TextBox::dragLeaveEvent(QDragLeaveEvent*)
{
    dropPos_.reset();
    viewport()->update();
}

void TextBox::dropEvent(QDropEvent* event)
{
    bool atEnd = false;
    const std::size_t pos = PositionAt(event->position().toPoint(), atEnd);
    dropPos_.reset();
    const bool copy = event->dropAction() == Qt::CopyAction;
    if (dragging_) {
        dragging_ = false;  // the drag ends here, not in another place
        MoveSelectionTo(pos, copy);
        event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
    } else if (DropData(event->mimeData(), pos)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto&& action) {
        QAction* a = menu.addAction(QString::fromUtf8(text), this, action);
        a->setShortcut(key);
        a->setEnabled(enabled);
    };
    const bool selection = editor_.HasSelection();
    add("&Rückgängig", QKeySequence::Undo, editor_.CanUndo(), [this] { editor_.Execute(EditCommand::Undo); });
    add("&Wiederherstellen", QKeySequence::Redo, editor_.CanRedo(), [this] { editor_.Execute(EditCommand::Redo); });
    menu.addSeparator();
    add("&Ausschneiden", QKeySequence::Cut, selection, [this] { Cut(); });
    add("&Kopieren", QKeySequence::Copy, selection, [this] { Copy(); });
    add("&Einfügen", QKeySequence::Paste, !QApplication::clipboard()->text().isEmpty(), [this] { Paste(); });
    add("&Löschen", QKeySequence::Delete, selection, [this] {
        if (editor_.HasSelection())
            editor_.Execute(EditCommand::DeleteNextChar);
    });
    menu.addSeparator();
    add("Alles &markieren", QKeySequence::SelectAll, editor_.TextSize() > 0, [this] { SelectAll(); });
    // From the keyboard (the menu key, Shift+F10) the menu opens at the caret.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    menu.exec(byKeyboard ? viewport()->mapToGlobal(CursorRect().bottomLeft()) : event->globalPos());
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

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // A composed character (a dead key, an input method) arrives whole as
    // the commit; what is still being composed is shown at the caret.
    if (!event->commitString().isEmpty())
        editor_.Insert(ToCp1252(event->commitString()), EditKind::Typed);
    preedit_ = event->preeditString();
    viewport()->update();
    event->accept();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
        // Behind the text being composed, where the candidate window belongs.
        QRect rect = CursorRect();
        rect.translate(qRound(charWidth_ * static_cast<qreal>(preedit_.size())), 0);
        return rect.translated(viewport()->pos());
    }
    case Qt::ImFont: return font();
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorPosition:
        return static_cast<int>(editor_.OffsetOf(CursorPosition()) -
                                editor_.OffsetOf(editor_.Lines().Start(editor_.CaretLine())));
    case Qt::ImAnchorPosition: {
        const std::size_t start = editor_.Lines().Start(editor_.CaretLine());
        return static_cast<int>(editor_.OffsetOf(std::max(editor_.Anchor(), start)) - editor_.OffsetOf(start));
    }
    case Qt::ImSurroundingText: {
        const WrappedLines& lines = editor_.Lines();
        const std::size_t line = editor_.CaretLine();
        std::string buffer;
        return FromCp1252(editor_.Text().slice(lines.Start(line), lines.End(line) - lines.Start(line), buffer));
    }
    case Qt::ImCurrentSelection: return SelectedText();
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TextBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == dragScroll_.timerId()) {
        DragTo(dragPoint_);
        return;
    }
    if (event->timerId() != blink_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    viewport()->update(CursorRect());
}

void TextBox::scrollContentsBy(int, int) { viewport()->update(); }

void TextBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (ColumnsForWidth() != editor_.Lines().Columns() || !editor_.Lines().Complete())
        Relayout();
    else
        UpdateScrollBar();
}

void TextBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().brush(QPalette::Base));
    painter.setFont(font());
    const WrappedLines& lines = editor_.Lines();
    const nuvik::TextView text = editor_.Text();
    const int height = LineHeight();
    const int ascent = fontMetrics().ascent();
    const std::size_t columns = lines.Columns();
    const std::size_t first = FirstVisibleLine();
    const std::size_t last = std::min(lines.Count(), first + static_cast<std::size_t>(VisibleLines()) + 1);
    const std::size_t selFrom = SelectionStart();
    const std::size_t selTo = SelectionEnd();
    std::string buffer;
    for (std::size_t line = first; line < last; ++line) {
        const int y = Margin + static_cast<int>(line - first) * height;
        const std::size_t start = lines.Start(line);
        const std::size_t length = std::min(lines.End(line) - start, columns);
        const QString shown = Shown(text.slice(start, length, buffer));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(Margin, y + ascent, shown);
        // The selected part, drawn again over its highlight.
        const std::size_t a = std::clamp(selFrom, start, start + length);
        std::size_t b = std::clamp(selTo, start, start + length);
        const bool breakSelected = selTo > start + length && selFrom <= start + length && lines.EndsParagraph(line) &&
                                   line + 1 < lines.Count();
        if (a < b || breakSelected) {
            const int left = XOf(a - start);
            const int right = XOf(b - start) + (breakSelected ? qRound(charWidth_ / 2) : 0);
            const QRect band(left, y, right - left, height);
            painter.fillRect(band, palette().brush(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(left, y + ascent,
                             shown.mid(static_cast<qsizetype>(a - start), static_cast<qsizetype>(b - a)));
        }
    }
    if (!preedit_.isEmpty()) {
        // The text being composed, underlined, over what follows the caret.
        const QRect caret = CursorRect();
        const QRect band(caret.left(), caret.top(), qRound(charWidth_ * static_cast<qreal>(preedit_.size())), height);
        painter.fillRect(band, palette().brush(QPalette::Base));
        painter.setPen(palette().color(QPalette::Text));
        QFont underlined = font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.drawText(band.left(), band.top() + ascent, preedit_);
        painter.setFont(font());
    }
    if (dropPos_) {
        // Where a drop would go.
        QRect at = CharacterRect(*dropPos_);
        at.setWidth(2);
        painter.fillRect(at, palette().brush(QPalette::Text));
    }
    if (hasFocus() && caretShown_) {
        QRect caret = CursorRect();
        caret.translate(qRound(charWidth_ * static_cast<qreal>(preedit_.size())), 0);
        painter.fillRect(caret, palette().brush(QPalette::Text));
    }
}

}  // namespace vcl::qt
