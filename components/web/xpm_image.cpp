// Decoding the XPM pictures that the program compiles in.
#include "components/web/xpm_image.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace components::web {
namespace {

// The defaults make a transparent black pixel, which is what a "None" colour is reset to.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The colour that a palette line gives its key, after "c": #RRGGBB or None.
bool ParseColour(std::string_view line, Rgba& colour)
{
    // The blanks on both sides keep a "c" inside another word or a colour value from matching.
    const std::size_t c = line.find(" c ");
    if (c == std::string_view::npos)
        return false;
    std::string_view value = line.substr(c + 3);
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    if (value.starts_with("None")) {
        colour = {};
        return true;
    }
    // The six digits are copied into a string because sscanf needs a terminated one, which a
    // string_view doesn't promise.
    unsigned r = 0, g = 0, b = 0;
    if (value.size() < 7 || value[0] != '#' ||
        std::sscanf(std::string(value.substr(1, 6)).c_str(), "%2x%2x%2x", &r, &g, &b) != 3)
        return false;
    // Only exact olive loses its alpha: "#808000" gives 128, 128, 0, 0, while "#808001" stays
    // opaque.
    const bool olive = r == 0x80 && g == 0x80 && b == 0;
    colour = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
              static_cast<std::uint8_t>(olive ? 0 : 255)};
    return true;
}

}  // namespace

RgbaImage RgbaImage::Part(int left, int side) const
{
    // A square that doesn't fit yields the whole image, so the result can be wider or higher than
    // `side`.
    if (left < 0 || left + side > width || side > height)
        return *this;
    RgbaImage part{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side) * 4)};
    // Here x counts bytes, not pixels. For Part(16, 16) of a 32 by 16 image, row 1 starts at byte
    // (32 + 16) * 4 = 192 and goes to byte 64.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side * 4; ++x)
            part.pixels[static_cast<std::size_t>(y * side * 4 + x)] =
                pixels[static_cast<std::size_t>((y * width + left) * 4 + x)];
    return part;
}

RgbaImage DecodeXpm(TXpmData picture)
{
    if (picture == nullptr)
        return {};
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(picture[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || width <= 0 ||
        height <= 0 || colours <= 0 || perPixel <= 0)
        return {};
    std::map<std::string, Rgba> palette;
    // String 0 is the header, so colours start at 1; a key given twice keeps its last colour.
    for (int i = 1; i <= colours; ++i) {
        const std::string_view line = picture[i];
        Rgba colour;
        // The length check comes first, as substr throws when it starts behind the line's end.
        if (line.size() < static_cast<std::size_t>(perPixel) ||
            !ParseColour(line.substr(static_cast<std::size_t>(perPixel) - 1), colour))
            return {};
        palette[std::string(line.substr(0, static_cast<std::size_t>(perPixel)))] = colour;
    }
    RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    for (int y = 0; y < height; ++y) {
        // With 3 colours the pixel rows start at string 4.
        const std::string_view row = picture[1 + colours + y];
        if (row.size() < static_cast<std::size_t>(width * perPixel))
            return {};
        for (int x = 0; x < width; ++x) {
            const auto key =
                std::string(row.substr(static_cast<std::size_t>(x * perPixel), static_cast<std::size_t>(perPixel)));
            const auto found = palette.find(key);
            // One unknown key rejects the whole picture, so callers never get a partly decoded
            // one.
            if (found == palette.end())
                return {};
            const Rgba c = found->second;
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return image;
}

}  // namespace components::web
