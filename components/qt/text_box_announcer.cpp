// Telling screen readers what changed in a text box.
#include "components/qt/text_box_announcer.h"

#include <QAccessible>
#include <QWidget>

#include "components/qt/cp1252.h"

namespace components::qt {

// Turns changes of a text box into accessibility events: Replaced reports a whole new text,
// Changed a single edit and the moves of caret and selection. Both keep the anchor and caret last
// told, which Changed compares with the editor's to see whether anything moved; Replaced sets them
// to 0, even when it sends nothing.
void TextBoxAnnouncer::Replaced(QWidget& box, const TextEditor& editor, bool busy)
{
    anchor_ = caret_ = 0;
    // One event for the whole write, however many steps made it.
    if (!busy && ScreenReaders::Wanted()) {
        QAccessibleTextUpdateEvent update(&box, 0, QString(), Cp1252ToBoxText(editor.Text().str()));
        ScreenReaders::Send(update);
    }
}

void TextBoxAnnouncer::Changed(QWidget& box, const TextEditor& editor, const TextEditor::Change& change)
{
    // Leaves anchor_ and caret_ as last told, so a later call still notices the move.
    if (!ScreenReaders::Wanted())
        return;
    if (change.edit != nullptr) {
        const int at = static_cast<int>(editor.OffsetOf(change.edit->pos));
        const QString removed = Cp1252ToBoxText(change.removed);
        const QString inserted = Cp1252ToBoxText(change.edit->inserted);
        if (removed.isEmpty()) {
            QAccessibleTextInsertEvent event(&box, at, inserted);
            ScreenReaders::Send(event);
        } else if (inserted.isEmpty()) {
            QAccessibleTextRemoveEvent event(&box, at, removed);
            ScreenReaders::Send(event);
        } else {
            QAccessibleTextUpdateEvent event(&box, at, removed, inserted);
            ScreenReaders::Send(event);
        }
    }
    // An edit reports the caret even if it stayed put, as when the character behind it is deleted.
    if (editor.Anchor() != anchor_ || editor.Caret() != caret_ || change.edit != nullptr) {
        const auto offset = [&](std::size_t pos) { return static_cast<int>(editor.OffsetOf(pos)); };
        // The second test catches a selection that has just gone, so that its end is told too.
        if (editor.HasSelection() || anchor_ != caret_) {
            QAccessibleTextSelectionEvent event(&box, offset(editor.SelectionStart()), offset(editor.SelectionEnd()));
            event.setCursorPosition(offset(editor.Caret()));
            ScreenReaders::Send(event);
        }
        QAccessibleTextCursorEvent caret(&box, offset(editor.Caret()));
        ScreenReaders::Send(caret);
    }
    anchor_ = editor.Anchor();
    caret_ = editor.Caret();
}

}  // namespace components::qt
