// Conversion between the system's Windows-1252 bytes and the page's texts, in one place.
// The page's strings reach the program as UTF-8 (Emscripten converts JavaScript's UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace vcl::web {

// Bytes to UTF-8; every byte maps to one character.
std::string Utf8OfCp1252(std::string_view bytes);

// A line of a text box as it is drawn: control characters, which would show as
// nothing and put the caret out of step, become a middle dot; a tab a blank.
std::string ShownLine(std::string_view bytes);

// Bytes with CR LF (or a lone CR or LF) line breaks to UTF-8 with LF breaks, as
// the clipboard and a drag take a text box's text.
std::string BoxTextOfCp1252(std::string_view bytes);

// A text from outside (typed, pasted, dropped), by the rules of every text that
// comes in: line breaks become CR LF, a character outside Windows-1252 one that
// the cleaning drops.
std::string Cp1252OfBoxText(std::string_view utf8);

}  // namespace vcl::web
