// Encoding a cleaned text as a string of '0' and '1', five per symbol.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/text_edit.h"

namespace nuvik {

// What one encoding step hands to its handler.
//   code:     the whole code after this position was handled.
//   edit:     the five characters appended, or nothing for a position
//             without a symbol (edit.pos is then the code's length).
//   position: the position just handled, counted from 1.
// The views point into the code and are valid only during the call.
struct EncodeStep {
    std::string_view code;
    TextEdit edit;
    std::size_t position;
};

using EncodeStepHandler = std::function<void(const EncodeStep&)>;

// Appends the code of every symbol among the first `length` characters of
// `text` to `out`, in order; other bytes append nothing. `out` is never
// emptied. `onStep` is called once after every position, also one that
// appended nothing; an empty handler skips the notifications. A length past
// the end of the text covers the text up to its end.
void EncodeText(std::string_view text, std::size_t length, std::string& out, const EncodeStepHandler& onStep);

// Appends the codes of the symbols of `text` to `out`, for encoding a text in pieces.
void AppendCodes(std::string_view text, std::string& out);

// Appends the code of the cleaned form of `raw`: what AppendCleaned and then
// AppendCodes give, in one pass.
void AppendCodesOfCleaned(std::string_view raw, std::string& out);

// The same into a buffer with room for CodesOfCleanedSizeBound(raw.size())
// bytes; returns the end of what it wrote.
char* WriteCodesOfCleaned(std::string_view raw, char* out);
constexpr std::size_t CodesOfCleanedSizeBound(std::size_t n) { return 30 * n + 32; }

// The same for valid UTF-8, without decoding it first, as WriteCleanedUtf8
// cleans it: `before` is the byte in front of the piece, 0 at the text's start.
char* WriteCodesOfCleanedUtf8(std::string_view utf8, char before, char* out);

}  // namespace nuvik
