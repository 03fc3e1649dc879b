// What a text box exchanges with Qt's clipboard, the X11 selection and drags, and its context menu.
#pragma once

#include <QPoint>

#include <optional>
#include <string>

#include "components/text_box_control.h"

class QMimeData;
class QWidget;

namespace components {
class TForm;
}

namespace components::qt {

void CopyToClipboard(const TextBoxControl& box);
void CutToClipboard(TextBoxControl& box);
void PasteFromClipboard(TextBoxControl& box);
// The selection as X11's selection clipboard holds it, for the middle button's paste.
void CopyToSelectionClipboard(const TextBoxControl& box);
void PasteSelectionClipboard(TextBoxControl& box, BoxPoint at);

// The data a drag of the selection carries.
QMimeData* SelectionMimeData(const TextBoxControl& box);
// Whether a drag's data can be dropped on a box: a text, or local files.
bool CanDrop(const QMimeData* mime);
// The bytes of a drop as a paste or an opened file brings them in; nothing for other data, or
// for files that cannot be read whole.
std::optional<std::string> DroppedBytes(const QMimeData* mime);

// The box's context menu, opened at a point of the screen; with the printing and saving of the
// worksheets of `form`'s work where it offers them.
void ExecContextMenu(TextBoxControl& box, TForm* form, QWidget* parent, QPoint at);

}  // namespace components::qt
