// The form's own keys, whatever toolkit delivers them: Enter, Esc and the access keys.
#pragma once

#include "components/controls.h"
#include "components/key_press.h"

namespace components {

class TBitBtn;
class TControl;
class TForm;

struct FormKeyAction {
    enum class Kind {
        NotForTheForm,  // the focused control or the toolkit takes the key
        Swallowed,      // nothing happens
        Click,          // `button` is clicked
        ShortCut,       // one of the form's ShortCuts: its `handler` is posted
    } kind = Kind::NotForTheForm;
    TBitBtn* button = nullptr;
    const TNotifyEvent* handler = nullptr;
};

// What the form does with a key pressed while `focus` (or nothing) has the focus:
// - one of its ShortCuts, with just its modifiers: that, wherever the focus is;
// - Enter without modifiers, outside the text boxes: the focused button, else the first
//   enabled default button in creation order;
// - Esc without modifiers: outside the boxes the first enabled cancel button; never more;
// - a letter: with Alt (and perhaps Shift) anywhere, alone (or with Shift) outside the boxes,
//   the enabled button whose caption marks it with '&'; Alt+letter never types.
FormKeyAction ActionOfKey(const TForm& form, const KeyPress& press, const TControl* focus);

}  // namespace components
