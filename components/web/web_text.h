// Conversion between the system's Windows-1252 bytes and the page's texts, in one place.
// The page's strings reach the program as UTF-8 (Emscripten converts JavaScript's UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace components::web {

// Bytes to UTF-8; every byte maps to one character.
std::string Utf8OfCp1252(std::string_view bytes);

// A text from outside (typed, pasted, dropped), by the rules of every text that
// comes in: line breaks become CR LF, a character outside Windows-1252 one that
// the cleaning drops.
std::string Cp1252OfBoxText(std::string_view utf8);

}  // namespace components::web
