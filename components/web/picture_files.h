// The page's pictures as files beside it: written when the page is built, named by their pixels.
#pragma once

#include <string>

#include "components/web/xpm_image.h"

namespace vcl::web {

// A button's glyph as the page shows it: the enabled button's picture and the disabled one's,
// the two halves of a pair side by side, or one picture for both.
struct GlyphPictures {
    RgbaImage enabled;
    RgbaImage disabled;
};
GlyphPictures GlyphPicturesOf(TXpmData glyph);

// The picture's file, relative to the page. The name comes from the pixels, so that the page and
// the build that writes the files agree on it with no list between them.
std::string PictureFile(const RgbaImage& image);

// The picture as SVG: each run of one colour in a row a rectangle, nothing where it is
// transparent, so that it shows pixel for pixel (and sharp on a screen of higher density).
std::string SvgOf(const RgbaImage& image);

}  // namespace vcl::web
