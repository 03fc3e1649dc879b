// What a text box tells screen readers of its changes, and the one way its events reach them.
#pragma once

#include <QAccessibleEvent>

#include <cstddef>
#include <functional>

#include "components/text_editor.h"

class QWidget;

namespace components::qt {

// Every event a text box sends screen readers goes through here: to Qt's accessibility while a
// screen reader listens, and to a listener of our own. Qt's offscreen platform has no
// accessibility bridge, so tests listen here.
struct ScreenReaders {
    static bool Wanted();
    static void Send(QAccessibleEvent& event);
    static inline std::function<void(QAccessibleEvent&)> listener;
};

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
