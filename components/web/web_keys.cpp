// Translating the browser's keys.
#include "components/web/web_keys.h"

#include <string_view>

namespace components::web {
namespace {

using Key = KeyPress::Key;

// Turns a browser's key event into a KeyPress: a letter found by the page comes first, then the
// table of named keys, then the function keys.
struct KeyName {
    std::string_view name;
    Key key;
};
constexpr KeyName KeyNames[] = {
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down},
    {"Home", Key::Home},
    {"End", Key::End},
    {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},
    {"Backspace", Key::Backspace},
    {"Delete", Key::Delete},
    {"Insert", Key::Insert},
    {"Copy", Key::Copy},
    {"Cut", Key::Cut},
    {"Paste", Key::Paste},
};

}  // namespace

// The modifiers are set before any return, so they are kept even for a key that nothing here
// knows.
KeyPress KeyPressOf(const std::string& key, const std::string& letter, bool ctrl, bool alt, bool shift, bool meta)
{
    KeyPress press;
    press.shift = shift;
    press.ctrl = ctrl;
    press.alt = alt;
    press.meta = meta;
    // A letter ends the search, so `key` is not looked at. Only one capital counts; anything else
    // falls through to the names.
    if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') {
        press.key = Key::Letter;
        press.letter = letter[0];
        return press;
    }
    for (const KeyName& name : KeyNames)
        if (name.name == key)
            press.key = name.key;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {  // F1 to F12
        int number = 0;
        // "F12" reads as 1, then 12. A sign that is no digit gives 99, and a digit after it only
        // makes that larger, so "Fn" fails the range test below.
        for (const char digit : std::string_view(key).substr(1))
            number = digit >= '0' && digit <= '9' ? 10 * number + (digit - '0') : 99;
        if (number >= 1 && number <= 12) {
            press.key = Key::Function;
            press.number = number;
        }
    }
    return press;
}

}  // namespace components::web
