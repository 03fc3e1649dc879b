// Pictures in the XPM format, decoded to pixels without a toolkit, for the page's glyphs and icon.
#pragma once

#include <cstdint>
#include <vector>

#include "components/controls.h"

namespace components::web {

// Pixels in rows from the top, four bytes each: red, green, blue, alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The square of the given side at column `left`, for one of a glyph pair.
    RgbaImage Part(int left, int side) const;
};

// The picture's colours, with olive (#808000) transparent as the component
// pictures keep their background; an empty image for data that is not XPM.
RgbaImage DecodeXpm(TXpmData picture);

}  // namespace components::web
