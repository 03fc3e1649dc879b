// Helpers shared by the tests: random texts and a mirror that follows step edits.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/text_edit.h"

namespace nuvik::testing {

// A text of `length` bytes drawn from all 256 values.
inline std::string RandomBytes(std::mt19937& rng, std::size_t length)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text(length, '\0');
    for (char& c : text)
        c = static_cast<char>(byte(rng));
    return text;
}

// Valid UTF-8 of `characters` characters of every kind: ASCII, the umlauts
// and the rest of U+0080 to U+07FF, characters of three bytes (some ending in
// a byte that follows C3 in an umlaut) and of four.
inline std::string RandomUtf8(std::mt19937& rng, std::size_t characters)
{
    const std::vector<char32_t> chosen = {U'\u00E4', U'\u00C4', U'\u00F6', U'\u00D6',    U'\u00FC', U'\u00DC',
                                          U'\u00DF', U'\u00E9', U'\u00A0', U'\u0080',    U'\u2084', U'\u20AC',
                                          U'\u2028', U'\uFEFF', U'\u0101', U'\U0001F600'};
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) {
        char32_t c = 0;
        switch (rng() % 5) {
        case 0: c = static_cast<char32_t>(rng() % 0x80); break;
        case 1: c = static_cast<unsigned char>(" 7aZ.#"[rng() % 6]); break;
        case 2: c = chosen[rng() % chosen.size()]; break;
        case 3: c = static_cast<char32_t>(0x80 + rng() % 0x780); break;
        default: {
            const auto kind = rng() % 3;
            c = static_cast<char32_t>(kind == 0   ? 0x800 + rng() % (0xD800 - 0x800)
                                      : kind == 1 ? 0xE000 + rng() % 0x2000
                                                  : 0x10000 + rng() % 0x100000);
            break;
        }
        }
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// Applies a step's edit to a copy of the text before the step.
inline void ApplyEdit(std::string& mirror, const TextEdit& edit)
{
    mirror.replace(edit.pos, edit.removed, edit.inserted);
}

}  // namespace nuvik::testing
