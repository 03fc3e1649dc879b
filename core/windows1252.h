// The Unicode characters of the Windows-1252 bytes, for the places that convert texts.
#pragma once

#include <array>

namespace nuvik {

// Latin-1, but for 0x80 to 0x9F, which hold typographic signs. The five bytes
// Windows leaves undefined map to the C1 controls of the same value, as
// Windows itself converts them.
inline constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t UnicodeOfCp1252(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F) ? Windows1252High[b - 0x80] : char16_t{b};
}

// The byte of a character, or '?' for one that Windows-1252 lacks; the cleaner drops '?'.
constexpr char Cp1252OfUnicode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < Windows1252High.size(); ++i)
        if (Windows1252High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace nuvik
