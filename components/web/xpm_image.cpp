// Decoding the XPM pictures that the program compiles in.
#include "components/web/xpm_image.h"

#include <charconv>
#include <map>
#include <string>
#include <string_view>

namespace components::web {
namespace {

// The defaults make a transparent black pixel, which is what a "None" colour is reset to.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The numbers of a text, in `base`, each of exactly `digits` digits (0: any number of them) after
// any blanks, as many as `into` has room for. With std::from_chars, not sscanf, so that the page
// does not bring C's whole scanner (floating point included) for a header and three colours.
template <class T, std::size_t N>
bool ReadNumbers(std::string_view text, T (&into)[N], int base, std::size_t digits)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    for (T& number : into) {
        while (digits == 0 && p != end && *p == ' ')
            ++p;
        const char* const last = digits == 0 ? end : (end - p < static_cast<std::ptrdiff_t>(digits) ? end : p + digits);
        const auto [next, error] = std::from_chars(p, last, number, base);
        if (error != std::errc() || (digits != 0 && next != p + digits))
            return false;
        p = next;
    }
    return true;
}

// The colour that a palette line gives its key, after "c": #RRGGBB or None.
bool ParseColour(std::string_view line, Rgba& colour)
{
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
    unsigned rgb[3] = {};
    if (value.size() < 7 || value[0] != '#' || !ReadNumbers(value.substr(1, 6), rgb, 16, 2))
        return false;
    const auto [r, g, b] = rgb;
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
    int header[4] = {};
    if (!ReadNumbers(std::string_view(picture[0]), header, 10, 0))
        return {};
    const auto [width, height, colours, perPixel] = header;
    if (width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0)
        return {};
    std::map<std::string, Rgba> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string_view line = picture[i];
        Rgba colour;
        if (line.size() < static_cast<std::size_t>(perPixel) ||
            !ParseColour(line.substr(static_cast<std::size_t>(perPixel) - 1), colour))
            return {};
        palette[std::string(line.substr(0, static_cast<std::size_t>(perPixel)))] = colour;
    }
    RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    for (int y = 0; y < height; ++y) {
        const std::string_view row = picture[1 + colours + y];
        if (row.size() < static_cast<std::size_t>(width * perPixel))
            return {};
        for (int x = 0; x < width; ++x) {
            const auto key =
                std::string(row.substr(static_cast<std::size_t>(x * perPixel), static_cast<std::size_t>(perPixel)));
            const auto found = palette.find(key);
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
