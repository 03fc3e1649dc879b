// Qt's key events in the components' names of keys, for the form's rules and the text boxes.
#pragma once

#include "components/key_press.h"

class QKeyEvent;

namespace vcl::qt {

KeyPress KeyPressOf(const QKeyEvent& event);

}  // namespace vcl::qt
