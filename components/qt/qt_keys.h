// Qt's key events in the components' names of keys, for the form's rules and the text boxes.
#pragma once

#include "components/key_press.h"

class QKeyEvent;

namespace components::qt {

KeyPress KeyPressOf(const QKeyEvent& event);

// Whether a key types its text: printable characters, with Ctrl only as AltGr (Ctrl+Alt on some systems).
bool TypesText(const QKeyEvent& event);

}  // namespace components::qt
