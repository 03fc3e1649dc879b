// A text box's clipboard, drag data and context menu, on Qt's.
#include "components/qt/box_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "core/file_reading.h"
#include "core/text_import.h"

#include "components/application.h"
#include "components/form.h"

#include "components/qt/cp1252.h"

namespace components::qt {
namespace {

// Carries text between a text box and Qt's clipboard, the X11 selection, drags and the context
// menu. What leaves the box goes through SelectedText, from Windows-1252 bytes to Unicode; what
// comes in passes BoxTextToCp1252, or ImportText when it is a file. The functions keep no state
// between calls: each reads the selection from the box when it needs it.
QString SelectedText(const TextBoxControl& box) { return FromCp1252(box.ClipboardText()); }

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

}  // namespace

void CopyToClipboard(const TextBoxControl& box)
{
    // With nothing selected the clipboard keeps what it held, instead of being overwritten with an
    // empty text.
    if (box.Editor().HasSelection())
        QApplication::clipboard()->setText(SelectedText(box));
}

void CutToClipboard(TextBoxControl& box)
{
    // The copy comes first, because it reads the selection that the next line deletes.
    CopyToClipboard(box);
    box.DeleteSelection();
}

void PasteFromClipboard(TextBoxControl& box) { box.Paste(BoxTextToCp1252(QApplication::clipboard()->text())); }

void CopyToSelectionClipboard(const TextBoxControl& box)
{
    QClipboard* clipboard = QApplication::clipboard();
    // Only some platforms, such as X11, have this second clipboard; elsewhere the call does
    // nothing.
    if (box.Editor().HasSelection() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(box), QClipboard::Selection);
}

void PasteSelectionClipboard(TextBoxControl& box, BoxPoint at)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection())
        box.PasteAt(at, BoxTextToCp1252(clipboard->text(QClipboard::Selection)));
}

QMimeData* SelectionMimeData(const TextBoxControl& box)
{
    // Made without a parent, so it belongs to the caller until a QDrag takes it over.
    auto* mime = new QMimeData;
    mime->setText(SelectedText(box));
    return mime;
}

// Looks only at the kinds of data and opens no file, so DroppedBytes can still return nothing for
// a drop accepted here.
bool CanDrop(const QMimeData* mime) { return mime->hasText() || !LocalFiles(mime).isEmpty(); }

std::optional<std::string> DroppedBytes(const QMimeData* mime)
{
    const QStringList files = LocalFiles(mime);
    // Files go before text: a drag that carries both brings in the files' contents, not its text.
    if (files.isEmpty())
        return mime->hasText() ? std::optional(BoxTextToCp1252(mime->text())) : std::nullopt;
    // A file comes in as a file opened by the window does; nothing of a drop that cannot be read whole.
    std::string bytes;
    // The files are joined in order with nothing between them. If the third of three fails, the
    // bytes of the first two are discarded as well.
    try {
        for (const QString& file : files)
            bytes += nuvik::ImportText(nuvik::ReadWholeFile(file.toStdString()));
    } catch (const nuvik::FileError&) {
        return std::nullopt;
    }
    return bytes;
}

void ExecContextMenu(TextBoxControl& box, TForm* form, QWidget* parent, QPoint at)
{
    QMenu menu(parent);
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto&& action) {
        QAction* a = menu.addAction(QString::fromUtf8(text), parent, action);
        a->setShortcut(key);
        a->setEnabled(enabled);
    };
    TextEditor& editor = box.Editor();
    const bool selection = editor.HasSelection();
    add("&Rückgängig", QKeySequence::Undo, editor.CanUndo(), [&] { editor.Execute(EditCommand::Undo); });
    add("&Wiederherstellen", QKeySequence::Redo, editor.CanRedo(), [&] { editor.Execute(EditCommand::Redo); });
    menu.addSeparator();
    add("&Ausschneiden", QKeySequence::Cut, selection, [&] { CutToClipboard(box); });
    add("&Kopieren", QKeySequence::Copy, selection, [&] { CopyToClipboard(box); });
    // Only text counts here: a clipboard holding just an image yields an empty string, and the
    // entry is greyed.
    add("&Einfügen", QKeySequence::Paste, !QApplication::clipboard()->text().isEmpty(),
        [&] { PasteFromClipboard(box); });
    add("&Löschen", QKeySequence::Delete, selection, [&] { box.DeleteSelection(); });
    menu.addSeparator();
    add("Alles &markieren", QKeySequence::SelectAll, editor.TextSize() > 0, [&] { editor.SelectAll(); });
    if (form != nullptr && form->Worksheets.ready) {
        menu.addSeparator();
        // Asked once, as the menu is built; without a worksheet both entries still appear, but
        // greyed.
        const bool ready = form->HasWorksheet();
        add("&Drucken…", QKeySequence::Print, ready, [form] { Application->Backend().PrintWorksheet(*form); });
        add("Als &PDF speichern…", QKeySequence::UnknownKey, ready,
            [form] { Application->Backend().SaveWorksheet(*form); });
    }
    // Blocks until the menu closes, so the actions may capture the local `editor` and the
    // parameters by reference.
    menu.exec(at);
}

}  // namespace components::qt
