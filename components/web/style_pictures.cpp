// The page's pictures: their names, their SVG and their rules in the style sheet.
#include "components/web/style_pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace vcl::web {

GlyphPictures GlyphPicturesOf(TXpmData glyph)
{
    const RgbaImage pair = DecodeXpm(glyph);
    if (pair.height > 0 && pair.width >= 2 * pair.height)
        return {pair.Part(0, pair.height), pair.Part(pair.height, pair.height)};
    return {pair, pair};
}

std::string PictureProperty(const RgbaImage& image)
{
    // FNV-1a over the size and the pixels.
    std::uint64_t hash = 14695981039346656037u;
    const auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211u; };
    for (const int side : {image.width, image.height})
        for (int shift = 0; shift < 32; shift += 8)
            add(static_cast<std::uint8_t>(static_cast<unsigned>(side) >> shift));
    for (const std::uint8_t byte : image.pixels)
        add(byte);
    std::string name = "--picture-0123456789abcdef";
    for (std::size_t i = name.size(); i-- > name.size() - 16; hash >>= 4)
        name[i] = "0123456789abcdef"[hash & 0xF];
    return name;
}

std::string SvgOf(const RgbaImage& image)
{
    // One path per colour, of the runs of that colour.
    std::map<std::uint32_t, std::string> runs;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const std::uint8_t* p = &image.pixels[4 * static_cast<std::size_t>(y * image.width + x)];
            const std::uint32_t rgba =
                std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
            int end = x + 1;
            while (end < image.width &&
                   std::equal(p, p + 4, &image.pixels[4 * static_cast<std::size_t>(y * image.width + end)]))
                ++end;
            if (p[3] != 0)
                runs[rgba] += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(end - x) +
                              "v1h-" + std::to_string(end - x) + "z";
            x = end;
        }
    }
    const std::string w = std::to_string(image.width);
    const std::string h = std::to_string(image.height);
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h + "' viewBox='0 0 " + w +
                      " " + h + "' shape-rendering='crispEdges'>";
    for (const auto& [rgba, d] : runs) {
        char fill[64];
        if ((rgba & 0xFF) == 0xFF)
            std::snprintf(fill, sizeof fill, "fill='#%06x'", static_cast<unsigned>(rgba >> 8));
        else
            std::snprintf(fill, sizeof fill, "fill='#%06x' fill-opacity='%.3f'", static_cast<unsigned>(rgba >> 8),
                          (rgba & 0xFF) / 255.0);
        svg += "<path " + std::string(fill) + " d='" + d + "'/>";
    }
    return svg + "</svg>";
}

std::string PictureDeclaration(const RgbaImage& image)
{
    // In a data: URL, '#' would start a fragment and '%' an escape; '<' and '>' are escaped as
    // browsers ask of such URLs.
    std::string data;
    for (const char c : SvgOf(image)) {
        switch (c) {
        case '#': data += "%23"; break;
        case '%': data += "%25"; break;
        case '<': data += "%3C"; break;
        case '>': data += "%3E"; break;
        default: data += c;
        }
    }
    return PictureProperty(image) + ": url(\"data:image/svg+xml," + data + "\");";
}

}  // namespace vcl::web
