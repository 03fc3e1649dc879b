// UTF-8 to and from the system's Windows-1252 bytes, for texts read from and written to files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nuvik {

// Decodes UTF-8 that may arrive in pieces cut anywhere, also inside a
// character. A character outside Windows-1252 becomes '?', which the cleaner
// drops; a byte order mark at the very start is dropped; the line and
// paragraph separators (U+2028, U+2029) become CR LF.
class Utf8Decoder {
public:
    // Appends the decoded bytes of `piece` to `out`. Returns the offset, in
    // the whole input, of the first byte of an invalid sequence, if any.
    std::optional<std::uint64_t> Decode(std::string_view piece, std::string& out);
    // Decodes a whole text over itself.
    std::optional<std::uint64_t> DecodeInPlace(std::string& text);
    // Checks `piece` as Decode would, writing nothing.
    std::optional<std::uint64_t> Validate(std::string_view piece);
    // At the end of the input: the offset of a sequence left unfinished, if any.
    std::optional<std::uint64_t> Finish() const;

private:
    template <bool Write>
    std::optional<std::uint64_t> Run(std::string_view piece, char*& out);

    std::uint64_t offset_ = 0;  // bytes of the input seen so far
    std::uint64_t sequenceStart_ = 0;
    char32_t codePoint_ = 0;
    int pending_ = 0;       // continuation bytes still expected
    char32_t minimum_ = 0;  // the smallest code point the sequence may encode
};

// Appends the UTF-8 form of Windows-1252 bytes.
void AppendUtf8(std::string_view cp1252, std::string& out);

}  // namespace nuvik
