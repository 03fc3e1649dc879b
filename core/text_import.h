// How an outside text becomes the system's text, Windows-1252 bytes with CR LF
// line breaks: the one set of rules for a file given to the window, a paste or
// a drop into a box, and the input of nuvik.
#pragma once

#include <string>
#include <string_view>

namespace nuvik {

// Turns every lone LF and lone CR into CR LF, in the text's own storage.
void MakeCrLf(std::string& text);

// Bytes of a file: valid UTF-8 is decoded as Utf8Decoder does (a byte order
// mark dropped, a character outside Windows-1252 made one that the cleaning
// drops, U+2028 and U+2029 line breaks); anything else is taken as
// Windows-1252 bytes. Line breaks become CR LF. Works in the bytes' own
// storage, so that a large file takes little more than its size.
std::string ImportText(std::string bytes);

// Text that is known to be UTF-8, such as a paste.
std::string ImportUtf8Text(std::string_view utf8);

}  // namespace nuvik
