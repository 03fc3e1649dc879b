// A key as the components name it, whatever toolkit delivered it: the form's rules and the
// text boxes' key table are written in these names, and each back end translates its own.
#pragma once

namespace components {

struct KeyPress {
    enum class Key {
        Enter,
        Escape,
        Letter,  // `letter` says which
        Left,
        Right,
        Up,
        Down,
        Home,
        End,
        PageUp,
        PageDown,
        Backspace,
        Delete,
        Insert,
        Copy,  // the keys some keyboards have for the clipboard
        Cut,
        Paste,
        Function,  // F1 to F12: `number` says which
        Other,
    } key = Key::Other;
    char letter = '\0';  // for Key::Letter: 'A' to 'Z', as the keyboard's layout names it
    int number = 0;      // for Key::Function: 1 to 12
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;  // the Windows or Super key; Cmd on a Mac
};

// Which conventions a text box's keys follow: Cmd plays Ctrl's part on a Mac, and some moves
// have keys of their own there.
enum class KeyScheme { Standard, Mac };

}  // namespace components
