// Conversion between the system's Windows-1252 bytes and Qt's Unicode strings, in one place.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace components::qt {

// Bytes to Unicode; every byte maps to one character.
QString FromCp1252(std::string_view bytes);

// Unicode to bytes. A character that Windows-1252 lacks becomes '?', which the cleaner drops.
std::string ToCp1252(const QString& text);

// A text from outside (a paste, a drop), by the rules of every text that
// comes in: line breaks (LF, CR, U+2028, U+2029) become CR LF, a character
// outside Windows-1252 one that the cleaning drops.
std::string BoxTextToCp1252(const QString& raw);

// Bytes with CR LF, or a lone CR or LF, line breaks to the LF-separated text a text box takes.
QString Cp1252ToBoxText(std::string_view bytes);

}  // namespace components::qt
