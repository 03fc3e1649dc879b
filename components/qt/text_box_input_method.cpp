// A text box and the input method: the text being composed, shown at the caret until it is
// committed, and what the input method asks of the box (where the caret is, the text around it).
#include <QInputMethodEvent>

#include <algorithm>
#include <string>

#include "components/qt/cp1252.h"
#include "components/qt/text_box.h"

namespace components::qt {

int TextBox::PreeditWidth() const { return qRound(box_.CellWidth() * static_cast<qreal>(preedit_.size())); }

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // A composed character (a dead key, an input method) arrives whole as
    // the commit; what is still being composed is shown at the caret.
    if (!event->commitString().isEmpty())
        box_.Type(ToCp1252(event->commitString()));
    preedit_ = event->preeditString();
    viewport()->update();
    event->accept();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const TextEditor& editor = Editor();
    const std::size_t caretLine = editor.CaretLine();
    const WrappedLines& lines = editor.LinesThrough(caretLine);
    const std::size_t lineStart = lines.Start(caretLine);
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
        const std::size_t end = lines.End(caretLine);
        std::string buffer;
        return FromCp1252(editor.Text().slice(lineStart, end - lineStart, buffer));
    }
    case Qt::ImCurrentSelection: return FromCp1252(box_.ClipboardText());
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

}  // namespace components::qt
