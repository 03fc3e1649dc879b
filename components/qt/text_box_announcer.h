// What a text box tells screen readers of its changes, and the one way its events reach them.
#pragma once

#include <QAccessibleEvent>

#include <cstddef>

#include "components/text_editor.h"

#include "components/qt/screen_readers.h"

class QWidget;

namespace components::qt {

// A new text of the program once, when it is whole; each edit; the caret and the selection
// where they moved. Offsets count characters of the text with LF line breaks.
class TextBoxAnnouncer {
public:
    void Replaced(QWidget& box, const TextEditor& editor, bool busy);
    void Changed(QWidget& box, const TextEditor& editor, const TextEditor::Change& change);

private:
    std::size_t anchor_ = 0;  // what screen readers were last told
    std::size_t caret_ = 0;
};

}  // namespace components::qt
