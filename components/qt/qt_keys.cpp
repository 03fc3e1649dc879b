// Translating Qt's keys.
#include "components/qt/qt_keys.h"

#include <QKeyEvent>

#include <algorithm>

namespace components::qt {
namespace {

using Key = KeyPress::Key;

// Pairs one of Qt's key codes with the form's own key.
struct KeyName {
    int qt;
    Key key;
};
// Return and the keypad's Enter are two keys to Qt but one here. A key that is neither in this
// table nor a letter or F1 to F12 leaves the key as KeyPress initializes it.
constexpr KeyName KeyNames[] = {
    {Qt::Key_Return, Key::Enter},  {Qt::Key_Enter, Key::Enter},       {Qt::Key_Escape, Key::Escape},
    {Qt::Key_Left, Key::Left},     {Qt::Key_Right, Key::Right},       {Qt::Key_Up, Key::Up},
    {Qt::Key_Down, Key::Down},     {Qt::Key_Home, Key::Home},         {Qt::Key_End, Key::End},
    {Qt::Key_PageUp, Key::PageUp}, {Qt::Key_PageDown, Key::PageDown}, {Qt::Key_Backspace, Key::Backspace},
    {Qt::Key_Delete, Key::Delete}, {Qt::Key_Insert, Key::Insert},     {Qt::Key_Copy, Key::Copy},
    {Qt::Key_Cut, Key::Cut},       {Qt::Key_Paste, Key::Paste},
};

}  // namespace

KeyPress KeyPressOf(const QKeyEvent& event)
{
    KeyPress press;
    const int key = event.key();
    // Qt numbers the letters in sequence, so Key_C gives 'A' + 2 = 'C'. The letter is always a
    // capital; whether Shift was held is told by the flag below.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        press.key = Key::Letter;
        press.letter = static_cast<char>('A' + (key - Qt::Key_A));
    } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        press.key = Key::Function;
        // Key_F5 lies 4 after Key_F1 and gives 5.
        press.number = 1 + (key - Qt::Key_F1);
    } else {
        for (const KeyName& name : KeyNames)
            if (name.qt == key)
                press.key = name.key;
    }
    // The keypad's own modifier says only where the key is, as QKeySequence's matching takes it.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    press.shift = modifiers & Qt::ShiftModifier;
    press.ctrl = modifiers & Qt::ControlModifier;
    press.alt = modifiers & Qt::AltModifier;
    press.meta = modifiers & Qt::MetaModifier;
    return press;
}

bool TypesText(const QKeyEvent& event)
{
    const QString text = event.text();
    const auto modifiers = event.modifiers();
    // Ctrl alone marks a shortcut, but Ctrl with Alt may be AltGr, which Windows reports that way
    // and which types characters such as @ on a German keyboard.
    if (text.isEmpty() || ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)))
        return false;
    // Backspace, Enter and Esc can bring control characters as their text; these are not printable
    // and do not count as typing.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace components::qt
