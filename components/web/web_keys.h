// The browser's keys in the components' names of keys, for the form's rules and the text boxes.
#pragma once

#include <string>

#include "components/key_press.h"

namespace components::web {

// `key` as the browser names it (KeyboardEvent.key); `letter` the letter A to Z that the page's
// script found for it, from the keyboard's layout or, where Alt makes it another sign, from the
// key's place; empty for none.
KeyPress KeyPressOf(const std::string& key, const std::string& letter, bool ctrl, bool alt, bool shift, bool meta);

}  // namespace components::web
