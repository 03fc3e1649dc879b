// Cleaning a text down to the 32 symbols, step by step, with a notification after every step.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/text_edit.h"

namespace nuvik {

// The 17 characters that the cleaner writes out as words of capital letters.
struct Replacement {
    char character;  // Windows-1252 byte
    std::string_view word;
};

inline constexpr std::array<Replacement, 17> ReplacementWords{{
    {'0', "NULL"},
    {'1', "EINS"},
    {'2', "ZWEI"},
    {'3', "DREI"},
    {'4', "VIER"},
    {'5', "FUENF"},
    {'6', "SECHS"},
    {'7', "SIEBEN"},
    {'8', "ACHT"},
    {'9', "NEUN"},
    {'\xC4', "AE"},
    {'\xE4', "AE"},
    {'\xD6', "OE"},
    {'\xF6', "OE"},
    {'\xDC', "UE"},
    {'\xFC', "UE"},
    {'\xDF', "SZ"},
}};

// The word that replaces c, or the empty view when c is not replaced.
std::string_view ReplacementWordOf(unsigned char c);

// What one cleaning step hands to its handler.
//   text: the whole current text, in two pieces. Everything in front of the
//         cleaning position lies in `head`; `tail` is the rest of the input,
//         not yet looked at.
//   edit: what this step changed (upper-casing, a replacement, a deletion,
//         or a deletion together with the replacement of the character that
//         moved up).
// Both point into buffers of CleanText and are valid only during the call.
struct CleanStep {
    TextView text;
    TextEdit edit;
};

using CleanStepHandler = std::function<void(const CleanStep&)>;

// Cleans `text` in place, from left to right: a to z become capitals, each
// character of ReplacementWords becomes its word, the symbols stay and every
// other character is deleted. `onStep` is called after every step, as many
// times as the input has characters; the last call carries the final text.
// A run costs time linear in the text's length and works inside the text's
// own buffer, which keeps its capacity for the next run. An empty
// handler skips the notifications; an empty text is left alone and
// notifies nothing.
void CleanText(std::string& text, const CleanStepHandler& onStep);

// Appends the cleaned form of `input` to `out`. Cleaning maps each character
// on its own, so a text may be cleaned in pieces cut anywhere.
void AppendCleaned(std::string_view input, std::string& out);

// The same into a buffer with room for CleanedSizeBound(input.size()) bytes;
// returns the end of what it wrote. The bytes are taken 32 at a time with
// SSE2 or AVX2 where the processor has them (see core/simd_level.h), with the
// same result at every level.
char* WriteCleaned(std::string_view input, char* out);
// Up to six letters per byte, and room for the last block's copies.
constexpr std::size_t CleanedSizeBound(std::size_t n) { return 6 * n + 32; }

// The cleaned form of valid UTF-8, without decoding it first: what decoding
// it with Utf8Decoder and then WriteCleaned give. A text may be cut anywhere,
// also inside a character: `before` is the byte in front of the piece, 0 at
// the text's start. Writes at most CleanedSizeBound(utf8.size()) bytes.
char* WriteCleanedUtf8(std::string_view utf8, char before, char* out);

namespace detail {

// A byte of UTF-8 as the cleaning sees it once decoded, from the byte before
// it: ASCII as it is, the second byte of a character U+00C0 to U+00FF as that
// character's Windows-1252 byte, and every other byte of a longer character
// as one that is dropped (0x80). The characters that the cleaning keeps all
// lie in the first two groups.
constexpr unsigned char Cp1252OfUtf8Byte(unsigned char b, unsigned char before)
{
    return b < 0x80 ? b : before == 0xC3 ? static_cast<unsigned char>(b + 0x40) : 0x80;
}

}  // namespace detail

}  // namespace nuvik
