// A text box that lays out and paints only what is in sight.
#include "components/qt/text_box.h"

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
#include <string>

#include "core/file_reading.h"
#include "core/text_import.h"

#include "components/qt/cp1252.h"
#include "components/qt/qt_keys.h"

namespace vcl::qt {
namespace {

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

BoxPoint PointOf(QPointF position)
{
    const QPoint p = position.toPoint();
    return {static_cast<double>(p.x()), static_cast<double>(p.y())};
}

// The local files of a drop, in order; nothing for other data.
QStringList LocalFiles(const QMimeData* mime)
{
    QStringList files;
    if (mime->hasUrls())
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

// The bytes of a drop as a paste or an opened file brings them in; nothing for other data, or
// for files that cannot be read whole.
std::optional<std::string> DroppedBytes(const QMimeData* mime)
{
    const QStringList files = LocalFiles(mime);
    if (files.isEmpty())
        return mime->hasText() ? std::optional(BoxTextToCp1252(mime->text())) : std::nullopt;
    std::string bytes;
    try {
        for (const QString& file : files)
            bytes += nuvik::ImportText(nuvik::ReadWholeFile(file.toStdString()));
    } catch (const nuvik::FileError&) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

TextBox::TextBox(TMemo& memo, QWidget* parent) : QAbstractScrollArea(parent), control_(memo.Box())
{
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);  // drags arrive at the viewport, which hands them to the box
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int line) {
        if (!syncingBar_)
            control_.ScrollTo(static_cast<std::size_t>(line));
    });
    control_.dragDistance = QApplication::startDragDistance();
    control_.onChange = [this](const TextEditor::Change& change) { Changed(change); };
    control_.onViewChange = [this] {
        UpdateScrollBar();
        viewport()->update();
    };
    TextBoxAccessible::Register();
    MeasureFont();
    control_.SetViewSize(viewport()->width(), viewport()->height());
    SyncText();
}

TextBox::~TextBox()
{
    control_.onChange = nullptr;
    control_.onViewChange = nullptr;
}

void TextBox::MeasureFont()
{
    // The advance the painter really uses, which may be a fraction of a pixel.
    const QString sample = QString::fromLatin1(TextBoxControl::CellSample.data(),
                                               static_cast<qsizetype>(TextBoxControl::CellSample.size()));
    control_.SetFont(QFontMetricsF(font()).horizontalAdvance(sample), fontMetrics().height());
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
    control_.SetViewSize(viewport()->width(), viewport()->height());
}

void TextBox::SyncText(bool busy)
{
    if (!control_.SyncText(busy))
        return;
    preedit_.clear();
    UpdateScrollBar();
    viewport()->update();
    announcer_.Replaced(*this, busy);
}

void TextBox::UpdateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    syncingBar_ = true;
    bar->setRange(0, static_cast<int>(std::min<std::size_t>(control_.MaxFirstLine(), INT_MAX)));
    bar->setPageStep(static_cast<int>(control_.VisibleLines()));
    bar->setValue(static_cast<int>(std::min<std::size_t>(control_.FirstLine(), INT_MAX)));
    syncingBar_ = false;
}

void TextBox::Changed(const TextEditor::Change& change)
{
    UpdateScrollBar();
    RestartBlink();
    viewport()->update();
    announcer_.Changed(*this, change);
}

QString TextBox::PlainText() const { return Cp1252ToBoxText(Editor().Text().str()); }

void TextBox::InsertText(const QString& text) { control_.Paste(BoxTextToCp1252(text)); }

void TextBox::RestartBlink()
{
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

QRect TextBox::RectOf(const BoxRect& rect) const
{
    const int left = qRound(rect.x);
    return {left, qRound(rect.y), qRound(rect.x + rect.width) - left, control_.LineHeight()};
}

QRect TextBox::CharacterRect(std::size_t pos) const { return RectOf(control_.CharacterRect(pos)); }

QRect TextBox::CursorRect() const
{
    QRect rect = CharacterRect(Editor().Caret());
    rect.setWidth(2);
    return rect;
}

std::size_t TextBox::PositionAt(QPoint point, bool& atLineEnd) const
{
    return control_.PositionAt(PointOf(point), atLineEnd);
}

QString TextBox::SelectedText() const { return FromCp1252(control_.ClipboardText()); }

void TextBox::Copy() const
{
    if (Editor().HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

void TextBox::Cut()
{
    Copy();
    control_.DeleteSelection();
}

void TextBox::Paste() { InsertText(QApplication::clipboard()->text()); }

void TextBox::CopyToSelectionClipboard() const
{
    QClipboard* clipboard = QApplication::clipboard();
    if (Editor().HasSelection() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

bool TextBox::event(QEvent* event)
{
    // The box's own keys win over the window's shortcuts while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (ActionOfBoxKey(KeyPressOf(*key), control_.keyScheme).kind != BoxKeyAction::Kind::None ||
            (IsTypedText(key) && !(key->modifiers() & Qt::AltModifier))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    switch (control_.Key(KeyPressOf(*event)).kind) {
    case BoxKeyAction::Kind::None: break;
    case BoxKeyAction::Kind::Copy: Copy(); return;
    case BoxKeyAction::Kind::Cut: Cut(); return;
    case BoxKeyAction::Kind::Paste: Paste(); return;
    default: return;
    }
    if (IsTypedText(event))
        control_.Type(ToCp1252(event->text()));
    else
        event->ignore();
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        control_.Press(PointOf(event->position()), event->modifiers() & Qt::ShiftModifier);
    else if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection())
        control_.PasteAt(PointOf(event->position()),
                         BoxTextToCp1252(QApplication::clipboard()->text(QClipboard::Selection)));
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    if (control_.Move(PointOf(event->position()))) {
        StartDrag();
        return;
    }
    if (!control_.EdgeScrolling())
        edgeScroll_.stop();
    else if (!edgeScroll_.isActive())
        edgeScroll_.start(50, this);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && control_.Release(PointOf(event->position()))) {
        edgeScroll_.stop();
        CopyToSelectionClipboard();
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    control_.DoubleClick(PointOf(event->position()));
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
    control_.DragStarted();
    control_.DragEnded(drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction) == Qt::MoveAction);
}

void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText() || !LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    control_.DragOver(PointOf(event->position()));  // in the viewport's coordinates
    event->acceptProposedAction();
}

void TextBox::dragLeaveEvent(QDragLeaveEvent*) { control_.DragLeft(); }

void TextBox::dropEvent(QDropEvent* event)
{
    const BoxPoint point = PointOf(event->position());
    const bool copy = event->dropAction() == Qt::CopyAction;
    if (control_.OwnDrag()) {
        control_.Drop(point, {}, copy);
        event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
    } else if (const std::optional<std::string> bytes = DroppedBytes(event->mimeData())) {
        control_.Drop(point, *bytes, copy);
        event->acceptProposedAction();
    } else {
        control_.DragLeft();
        event->ignore();
    }
    setFocus(Qt::OtherFocusReason);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto&& action) {
        QAction* a = menu.addAction(QString::fromUtf8(text), this, action);
        a->setShortcut(key);
        a->setEnabled(enabled);
    };
    TextEditor& editor = Editor();
    const bool selection = editor.HasSelection();
    add("&Rückgängig", QKeySequence::Undo, editor.CanUndo(), [&editor] { editor.Execute(EditCommand::Undo); });
    add("&Wiederherstellen", QKeySequence::Redo, editor.CanRedo(), [&editor] { editor.Execute(EditCommand::Redo); });
    menu.addSeparator();
    add("&Ausschneiden", QKeySequence::Cut, selection, [this] { Cut(); });
    add("&Kopieren", QKeySequence::Copy, selection, [this] { Copy(); });
    add("&Einfügen", QKeySequence::Paste, !QApplication::clipboard()->text().isEmpty(), [this] { Paste(); });
    add("&Löschen", QKeySequence::Delete, selection, [this] { control_.DeleteSelection(); });
    menu.addSeparator();
    add("Alles &markieren", QKeySequence::SelectAll, editor.TextSize() > 0, [this] { SelectAll(); });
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

int TextBox::PreeditWidth() const { return qRound(control_.CellWidth() * static_cast<qreal>(preedit_.size())); }

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // A composed character (a dead key, an input method) arrives whole as
    // the commit; what is still being composed is shown at the caret.
    if (!event->commitString().isEmpty())
        control_.Type(ToCp1252(event->commitString()));
    preedit_ = event->preeditString();
    viewport()->update();
    event->accept();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const TextEditor& editor = Editor();
    const std::size_t lineStart = editor.Lines().Start(editor.CaretLine());
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle:
        // Behind the text being composed, where the candidate window belongs.
        return CursorRect().translated(PreeditWidth(), 0).translated(viewport()->pos());
    case Qt::ImFont: return font();
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorPosition: return static_cast<int>(editor.OffsetOf(editor.Caret()) - editor.OffsetOf(lineStart));
    case Qt::ImAnchorPosition:
        return static_cast<int>(editor.OffsetOf(std::max(editor.Anchor(), lineStart)) - editor.OffsetOf(lineStart));
    case Qt::ImSurroundingText: {
        const std::size_t end = editor.Lines().End(editor.CaretLine());
        std::string buffer;
        return FromCp1252(editor.Text().slice(lineStart, end - lineStart, buffer));
    }
    case Qt::ImCurrentSelection: return SelectedText();
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TextBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == edgeScroll_.timerId()) {
        control_.EdgeTick();
    } else if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update(CursorRect());
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TextBox::scrollContentsBy(int, int) { viewport()->update(); }

void TextBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().brush(QPalette::Base));
    painter.setFont(font());
    const int height = control_.LineHeight();
    const int ascent = fontMetrics().ascent();
    const auto x = [this](std::size_t column) { return qRound(control_.ColumnX(column)); };
    const std::vector<BoxRow> rows = control_.RowsInSight();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BoxRow& row = rows[i];
        const int y = qRound(control_.RowY(i));
        const QString shown = FromCp1252(row.text);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(TextBoxControl::Margin, y + ascent, shown);
        if (!row.HasSelection())
            continue;
        // The selected part, drawn again over its highlight; a selected line break as half a cell.
        const int left = x(row.selectionFrom);
        const int right = x(row.selectionTo) + (row.breakSelected ? qRound(control_.CellWidth() / 2) : 0);
        painter.fillRect(QRect(left, y, right - left, height), palette().brush(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(left, y + ascent,
                         shown.mid(static_cast<qsizetype>(row.selectionFrom),
                                   static_cast<qsizetype>(row.selectionTo - row.selectionFrom)));
    }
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
    if (const std::optional<std::size_t> drop = control_.DropPosition()) {
        QRect at = CharacterRect(*drop);  // where a drop would go
        at.setWidth(2);
        painter.fillRect(at, palette().brush(QPalette::Text));
    }
    if (hasFocus() && caretShown_)
        painter.fillRect(CursorRect().translated(PreeditWidth(), 0), palette().brush(QPalette::Text));
}

}  // namespace vcl::qt
