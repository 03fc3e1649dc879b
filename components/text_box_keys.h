// The keys of a text box, in one table for every toolkit: what each key does, as data.
#pragma once

#include "components/key_press.h"
#include "components/text_editor.h"

namespace components {

// What a key does in a text box. The clipboard's commands are carried out by the toolkit,
// which alone reaches the clipboard; the box gives it the text (ClipboardText) and takes the
// pasted text back (Paste).
struct BoxKeyAction {
    enum class Kind { None, Move, Edit, SelectAll, Copy, Cut, Paste } kind = Kind::None;
    CaretMove move = CaretMove::NextChar;  // for Move; Shift selects
    bool select = false;
    EditCommand command = EditCommand::Undo;  // for Edit
};

// The key table. The command modifier is Ctrl, or Cmd on a Mac; a key with a modifier the
// table does not name for it does nothing in the box, so that the toolkit or the form may
// have it.
BoxKeyAction ActionOfBoxKey(const KeyPress& press, KeyScheme scheme);

}  // namespace components
