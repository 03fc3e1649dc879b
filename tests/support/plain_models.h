// Slow, plain forms of the rules that the fast paths implement, written
// again from the rules themselves, for the fuzz targets and the random
// sessions to compare with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/windows1252.h"

namespace nuvik::models {

// The code points of strict UTF-8 (no overlong forms, no surrogates, nothing
// past U+10FFFF), or the byte offset where the first bad sequence starts.
struct Utf8Reading {
    std::u32string characters;
    std::optional<std::size_t> badAt;
};

inline Utf8Reading ReadUtf8(std::string_view bytes)
{
    Utf8Reading reading;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t c = 0, least = 0;
        if (b < 0x80)
            length = 1, c = b;
        else if (b >= 0xC2 && b <= 0xDF)
            length = 2, c = b & 0x1Fu, least = 0x80;
        else if (b >= 0xE0 && b <= 0xEF)
            length = 3, c = b & 0x0Fu, least = 0x800;
        else if (b >= 0xF0 && b <= 0xF4)
            length = 4, c = b & 0x07u, least = 0x10000;
        bool good = length > 0 && i + length <= bytes.size();
        for (std::size_t k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            good = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        good = good && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!good) {
            reading.badAt = i;
            return reading;
        }
        reading.characters += c;
        i += length;
    }
    return reading;
}

// The Windows-1252 byte of a character, or '?' where the code page has none.
inline char Cp1252Of(char32_t c)
{
    for (unsigned b = 0; b < 256; ++b)
        if (UnicodeOfCp1252(static_cast<unsigned char>(b)) == c)
            return static_cast<char>(b);
    return '?';
}

// Decoded characters as the system's bytes: a byte order mark at the start
// dropped, the two separators line breaks.
inline std::string SystemBytesOf(const std::u32string& characters)
{
    std::string text;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c == 0xFEFF && i == 0)
            continue;
        if (c == 0x2028 || c == 0x2029)
            text += "\r\n";
        else
            text += Cp1252Of(c);
    }
    return text;
}

// Every line break CR LF: CR LF stays, a lone CR or LF becomes one.
inline std::string WithCrLf(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// The cleaned form of one Windows-1252 byte: a symbol stays, a small letter
// becomes its capital, digits, umlauts and sharp s are written out, and
// everything else goes.
inline std::string_view CleanedOf(char c)
{
    static const std::string_view words[] = {"NULL",  "EINS",  "ZWEI",   "DREI", "VIER",
                                             "FUENF", "SECHS", "SIEBEN", "ACHT", "NEUN"};
    static const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    switch (c) {
    case '\xC4':
    case '\xE4': return "AE";
    case '\xD6':
    case '\xF6': return "OE";
    case '\xDC':
    case '\xFC': return "UE";
    case '\xDF': return "SZ";
    case ' ': return " ";
    case '.': return ".";
    case ',': return ",";
    case ':': return ":";
    case '-': return "-";
    case '#': return "#";
    default: break;
    }
    if (c >= '0' && c <= '9')
        return words[c - '0'];
    if (c >= 'A' && c <= 'Z')
        return std::string_view(capitals).substr(static_cast<std::size_t>(c - 'A'), 1);
    if (c >= 'a' && c <= 'z')
        return std::string_view(capitals).substr(static_cast<std::size_t>(c - 'a'), 1);
    return {};
}

inline std::string Cleaned(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += CleanedOf(c);
    return out;
}

// The 32 symbols in the order of their slots.
inline constexpr std::string_view Slots = " ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#";

// The code of the symbols of a text: each one's slot in five binary digits;
// other characters have none.
inline std::string CodeOf(std::string_view text)
{
    std::string code;
    for (char c : text) {
        const std::size_t slot = Slots.find(c);
        if (slot == std::string_view::npos)
            continue;
        for (int bit = 4; bit >= 0; --bit)
            code += static_cast<char>('0' + ((slot >> bit) & 1));
    }
    return code;
}

// A code with a blank after every five characters.
inline std::string GroupedInFives(std::string_view code)
{
    std::string out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % 5 == 0)
            out += ' ';
        out += code[i];
    }
    return out;
}

}  // namespace nuvik::models
