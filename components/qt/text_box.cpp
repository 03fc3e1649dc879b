// A text box that lays out and paints only what is in sight.
#include "components/qt/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <string>

#include "components/qt/cp1252.h"
#include "components/text_controls.h"

namespace vcl::qt {
namespace {

constexpr int Margin = 4;  // around the text, as Qt's own text boxes keep it

bool IsWordChar(char c) { return c != ' ' && c != '\r' && c != '\n' && c != '\t'; }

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

}  // namespace

TextBox::TextBox(TMemo& memo, QWidget* parent) : QAbstractScrollArea(parent), memo_(memo)
{
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    MeasureFont();
    TextReplaced();
}

nuvik::TextView TextBox::Text() const { return memo_.Contents(); }

std::size_t TextBox::TextSize() const { return memo_.Contents().size(); }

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

void TextBox::TextReplaced() { StartOver(SIZE_MAX); }

void TextBox::TextReplacedWhileBusy() { StartOver(static_cast<std::size_t>(VisibleLines()) + 1); }

void TextBox::StartOver(std::size_t lines)
{
    history_.Clear();
    caret_ = anchor_ = 0;
    atLineEnd_ = false;
    preferredColumn_ = -1;
    lines_.ResetTop(Text(), ColumnsForWidth(), lines);
    UpdateScrollBar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TextBox::Relayout()
{
    lines_.Reset(Text(), ColumnsForWidth());
    UpdateScrollBar();
    viewport()->update();
}

void TextBox::UpdateScrollBar()
{
    // While only the top is laid out, the length is estimated from the text's size.
    const std::size_t count = lines_.Complete() ? lines_.Count() : TextSize() / lines_.Columns() + 1;
    const auto visible = static_cast<std::size_t>(VisibleLines());
    const auto max = count > visible ? count - visible : 0;
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::size_t>(max, INT_MAX)));
    verticalScrollBar()->setPageStep(VisibleLines());
}

QString TextBox::PlainText() const { return Cp1252ToBoxText(Text().str()); }

std::size_t TextBox::SelectionStart() const { return std::min(caret_, anchor_); }

std::size_t TextBox::SelectionEnd() const { return std::max(caret_, anchor_); }

void TextBox::SetCursorPosition(std::size_t pos, bool keepAnchor)
{
    caret_ = std::min(pos, TextSize());
    if (!keepAnchor)
        anchor_ = caret_;
    atLineEnd_ = false;
    preferredColumn_ = -1;
    CaretMoved();
}

void TextBox::SelectAll()
{
    anchor_ = 0;
    caret_ = TextSize();
    atLineEnd_ = false;
    CaretMoved();
}

void TextBox::CaretMoved()
{
    history_.Seal();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
}

void TextBox::RestartBlink()
{
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

std::size_t TextBox::CaretLine() const
{
    const std::size_t line = lines_.LineOf(caret_);
    if (atLineEnd_ && line > 0 && caret_ == lines_.Start(line) && !lines_.EndsParagraph(line - 1))
        return line - 1;
    return line;
}

QRect TextBox::CursorRect() const
{
    const std::size_t line = CaretLine();
    const std::size_t column = std::min(caret_ - lines_.Start(line), lines_.Columns());
    const int x = XOf(column);
    const int y = Margin + (static_cast<int>(line) - static_cast<int>(FirstVisibleLine())) * LineHeight();
    return {x, y, 2, LineHeight()};
}

void TextBox::EnsureCaretVisible()
{
    const auto line = static_cast<int>(std::min<std::size_t>(CaretLine(), INT_MAX));
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + VisibleLines())
        bar->setValue(line - VisibleLines() + 1);
}

std::size_t TextBox::NextPosition(std::size_t pos) const
{
    const nuvik::TextView text = Text();
    if (pos >= text.size())
        return text.size();
    return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? pos + 2 : pos + 1;
}

std::size_t TextBox::PreviousPosition(std::size_t pos) const
{
    const nuvik::TextView text = Text();
    if (pos == 0)
        return 0;
    return pos >= 2 && text[pos - 1] == '\n' && text[pos - 2] == '\r' ? pos - 2 : pos - 1;
}

std::size_t TextBox::NextWord(std::size_t pos) const
{
    const nuvik::TextView text = Text();
    while (pos < text.size() && IsWordChar(text[pos]))
        ++pos;
    while (pos < text.size() && !IsWordChar(text[pos]))
        ++pos;
    return pos;
}

std::size_t TextBox::PreviousWord(std::size_t pos) const
{
    const nuvik::TextView text = Text();
    while (pos > 0 && !IsWordChar(text[pos - 1]))
        --pos;
    while (pos > 0 && IsWordChar(text[pos - 1]))
        --pos;
    return pos;
}

std::size_t TextBox::PositionInLine(std::size_t line, std::size_t column, bool& atLineEnd) const
{
    const std::size_t start = lines_.Start(line);
    atLineEnd = false;
    if (lines_.EndsParagraph(line))
        return std::min(start + column, lines_.End(line));
    const std::size_t next = lines_.Start(line + 1);
    if (start + column >= next) {
        atLineEnd = true;
        return next;
    }
    return start + column;
}

std::size_t TextBox::LineEndPosition(std::size_t line, bool& atLineEnd) const
{
    return PositionInLine(line, SIZE_MAX - lines_.Start(line), atLineEnd);
}

std::size_t TextBox::PositionAt(QPoint point, bool& atLineEnd) const
{
    const int row = (point.y() - Margin) / LineHeight() - (point.y() < Margin ? 1 : 0);
    const auto line = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(FirstVisibleLine()) + row, 0,
                                   static_cast<std::ptrdiff_t>(lines_.Count()) - 1));
    // To the nearer edge of the character under the point.
    const qreal column = std::floor(std::max(0, point.x() - Margin) / charWidth_ + 0.5);
    return PositionInLine(line, static_cast<std::size_t>(column), atLineEnd);
}

void TextBox::MoveVertically(std::ptrdiff_t lines, bool select)
{
    const std::size_t line = CaretLine();
    if (preferredColumn_ < 0)
        preferredColumn_ = static_cast<int>(std::min<std::size_t>(caret_ - lines_.Start(line), INT_MAX));
    const auto target = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(line) + lines, 0, static_cast<std::ptrdiff_t>(lines_.Count()) - 1));
    const int column = preferredColumn_;
    caret_ = PositionInLine(target, static_cast<std::size_t>(column), atLineEnd_);
    if (!select)
        anchor_ = caret_;
    CaretMoved();
    preferredColumn_ = column;
}

QString TextBox::SelectedText() const
{
    std::string buffer;
    const std::size_t from = SelectionStart();
    return Cp1252ToBoxText(Text().slice(from, SelectionEnd() - from, buffer));
}

void TextBox::Replace(std::size_t from, std::size_t to, std::string_view bytes, EditKind kind)
{
    std::string buffer;
    RecordedEdit record{from, std::string(Text().slice(from, to - from, buffer)), std::string(bytes)};
    const nuvik::TextEdit edit{from, to - from, record.inserted};
    memo_.EditByUser(edit);
    lines_.Update(Text(), edit);
    caret_ = anchor_ = from + record.inserted.size();
    history_.Record(std::move(record), kind == EditKind::Typed);
    atLineEnd_ = false;
    preferredColumn_ = -1;
    UpdateScrollBar();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
}

void TextBox::DeleteSelection()
{
    if (HasSelection())
        Replace(SelectionStart(), SelectionEnd(), {}, EditKind::Other);
}

void TextBox::InsertText(const QString& text)
{
    Replace(SelectionStart(), SelectionEnd(), BoxTextToCp1252(text), EditKind::Other);
}

void TextBox::Undo()
{
    if (const RecordedEdit* e = history_.Undo())
        Reapply({e->pos, e->inserted.size(), e->removed});
}

void TextBox::Redo()
{
    if (const RecordedEdit* e = history_.Redo())
        Reapply({e->pos, e->removed.size(), e->inserted});
}

void TextBox::Reapply(const nuvik::TextEdit& edit)
{
    memo_.EditByUser(edit);
    lines_.Update(Text(), edit);
    caret_ = anchor_ = edit.pos + edit.inserted.size();
    atLineEnd_ = false;
    preferredColumn_ = -1;
    UpdateScrollBar();
    CaretMoved();
}

void TextBox::Copy() const
{
    if (HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

void TextBox::Cut()
{
    Copy();
    DeleteSelection();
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
    if (HasSelection() && clipboard->supportsSelection())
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
    const bool select = event->modifiers() & Qt::ShiftModifier;
    const auto moveTo = [&](std::size_t pos, bool atLineEnd = false) {
        caret_ = pos;
        if (!select)
            anchor_ = pos;
        atLineEnd_ = atLineEnd;
        preferredColumn_ = -1;
        CaretMoved();
    };
    bool atEnd = false;
    using K = QKeySequence;
    if (event->matches(K::MoveToNextChar) || event->matches(K::SelectNextChar)) {
        moveTo(HasSelection() && !select ? SelectionEnd() : NextPosition(caret_));
    } else if (event->matches(K::MoveToPreviousChar) || event->matches(K::SelectPreviousChar)) {
        moveTo(HasSelection() && !select ? SelectionStart() : PreviousPosition(caret_));
    } else if (event->matches(K::MoveToNextWord) || event->matches(K::SelectNextWord)) {
        moveTo(NextWord(caret_));
    } else if (event->matches(K::MoveToPreviousWord) || event->matches(K::SelectPreviousWord)) {
        moveTo(PreviousWord(caret_));
    } else if (event->matches(K::MoveToNextLine) || event->matches(K::SelectNextLine)) {
        MoveVertically(1, select);
    } else if (event->matches(K::MoveToPreviousLine) || event->matches(K::SelectPreviousLine)) {
        MoveVertically(-1, select);
    } else if (event->matches(K::MoveToNextPage) || event->matches(K::SelectNextPage)) {
        MoveVertically(VisibleLines(), select);
    } else if (event->matches(K::MoveToPreviousPage) || event->matches(K::SelectPreviousPage)) {
        MoveVertically(-VisibleLines(), select);
    } else if (event->matches(K::MoveToStartOfLine) || event->matches(K::SelectStartOfLine)) {
        moveTo(lines_.Start(CaretLine()));
    } else if (event->matches(K::MoveToEndOfLine) || event->matches(K::SelectEndOfLine)) {
        const std::size_t pos = LineEndPosition(CaretLine(), atEnd);
        moveTo(pos, atEnd);
    } else if (event->matches(K::MoveToStartOfDocument) || event->matches(K::SelectStartOfDocument)) {
        moveTo(0);
    } else if (event->matches(K::MoveToEndOfDocument) || event->matches(K::SelectEndOfDocument)) {
        moveTo(TextSize());
    } else if (event->matches(K::SelectAll)) {
        SelectAll();
    } else if (event->matches(K::Copy)) {
        Copy();
    } else if (event->matches(K::Cut)) {
        Cut();
    } else if (event->matches(K::Paste)) {
        Paste();
    } else if (event->matches(K::Undo)) {
        Undo();
    } else if (event->matches(K::Redo)) {
        Redo();
    } else if (event->matches(K::DeleteStartOfWord)) {
        HasSelection() ? DeleteSelection() : Replace(PreviousWord(caret_), caret_, {}, EditKind::Other);
    } else if (event->matches(K::DeleteEndOfWord)) {
        HasSelection() ? DeleteSelection() : Replace(caret_, NextWord(caret_), {}, EditKind::Other);
    } else if (event->matches(K::Delete)) {
        HasSelection() ? DeleteSelection() : Replace(caret_, NextPosition(caret_), {}, EditKind::Other);
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        HasSelection() ? DeleteSelection() : Replace(PreviousPosition(caret_), caret_, {}, EditKind::Other);
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        Replace(SelectionStart(), SelectionEnd(), "\r\n", EditKind::Other);
    } else if (IsTypedText(event)) {
        Replace(SelectionStart(), SelectionEnd(), ToCp1252(event->text()), EditKind::Typed);
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    bool atEnd = false;
    const std::size_t pos = PositionAt(event->position().toPoint(), atEnd);
    if (event->button() == Qt::LeftButton) {
        caret_ = pos;
        if (!(event->modifiers() & Qt::ShiftModifier))
            anchor_ = pos;
        atLineEnd_ = atEnd;
        preferredColumn_ = -1;
        selectingByMouse_ = true;
        CaretMoved();
    } else if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        const QString text = QApplication::clipboard()->text(QClipboard::Selection);
        SetCursorPosition(pos);
        if (!text.isEmpty())
            InsertText(text);
    }
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!selectingByMouse_)
        return;
    dragPoint_ = event->position().toPoint();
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
    caret_ = PositionAt(point, atEnd);
    atLineEnd_ = atEnd;
    RestartBlink();
    viewport()->update();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && selectingByMouse_) {
        selectingByMouse_ = false;
        dragScroll_.stop();
        CopyToSelectionClipboard();
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    bool atEnd = false;
    const std::size_t pos = PositionAt(event->position().toPoint(), atEnd);
    const nuvik::TextView text = Text();
    std::size_t from = pos;
    std::size_t to = pos;
    while (from > 0 && IsWordChar(text[from - 1]))
        --from;
    while (to < text.size() && IsWordChar(text[to]))
        ++to;
    anchor_ = from;
    caret_ = to;
    atLineEnd_ = false;
    CaretMoved();
    CopyToSelectionClipboard();
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto&& action) {
        QAction* a = menu.addAction(QString::fromUtf8(text), this, action);
        a->setShortcut(key);
        a->setEnabled(enabled);
    };
    const bool selection = HasSelection();
    add("&Rückgängig", QKeySequence::Undo, history_.CanUndo(), [this] { Undo(); });
    add("&Wiederherstellen", QKeySequence::Redo, history_.CanRedo(), [this] { Redo(); });
    menu.addSeparator();
    add("&Ausschneiden", QKeySequence::Cut, selection, [this] { Cut(); });
    add("&Kopieren", QKeySequence::Copy, selection, [this] { Copy(); });
    add("&Einfügen", QKeySequence::Paste, !QApplication::clipboard()->text().isEmpty(), [this] { Paste(); });
    add("&Löschen", QKeySequence::Delete, selection, [this] { DeleteSelection(); });
    menu.addSeparator();
    add("Alles &markieren", QKeySequence::SelectAll, TextSize() > 0, [this] { SelectAll(); });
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
    // A composed character (a dead key, an input method) arrives here whole.
    if (!event->commitString().isEmpty())
        Replace(SelectionStart(), SelectionEnd(), ToCp1252(event->commitString()), EditKind::Typed);
    event->accept();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return CursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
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
    if (ColumnsForWidth() != lines_.Columns() || !lines_.Complete())
        Relayout();
    else
        UpdateScrollBar();
}

void TextBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().brush(QPalette::Base));
    painter.setFont(font());
    const nuvik::TextView text = Text();
    const int height = LineHeight();
    const int ascent = fontMetrics().ascent();
    const std::size_t columns = lines_.Columns();
    const std::size_t first = FirstVisibleLine();
    const std::size_t last = std::min(lines_.Count(), first + static_cast<std::size_t>(VisibleLines()) + 1);
    const std::size_t selFrom = SelectionStart();
    const std::size_t selTo = SelectionEnd();
    std::string buffer;
    for (std::size_t line = first; line < last; ++line) {
        const int y = Margin + static_cast<int>(line - first) * height;
        const std::size_t start = lines_.Start(line);
        const std::size_t length = std::min(lines_.End(line) - start, columns);
        const QString shown = Shown(text.slice(start, length, buffer));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(Margin, y + ascent, shown);
        // The selected part, drawn again over its highlight.
        const std::size_t a = std::clamp(selFrom, start, start + length);
        std::size_t b = std::clamp(selTo, start, start + length);
        const bool breakSelected = selTo > start + length && selFrom <= start + length && lines_.EndsParagraph(line) &&
                                   line + 1 < lines_.Count();
        if (a < b || breakSelected) {
            const int left = XOf(a - start);
            const int right = XOf(b - start) + (breakSelected ? qRound(charWidth_ / 2) : 0);
            const QRect band(left, y, right - left, height);
            painter.fillRect(band, palette().brush(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(left, y + ascent, shown.mid(static_cast<qsizetype>(a - start),
                                                                    static_cast<qsizetype>(b - a)));
        }
    }
    if (hasFocus() && caretShown_)
        painter.fillRect(CursorRect(), palette().brush(QPalette::Text));
}

}  // namespace vcl::qt
