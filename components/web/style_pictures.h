// The page's pictures, made when the page is built and kept in its style sheet as data.
#pragma once

#include <string>

#include "components/web/xpm_image.h"

namespace components::web {

// A button's glyph as the page shows it: the enabled button's picture and the disabled one's,
// the two halves of a pair side by side, or one picture for both.
struct GlyphPictures {
    RgbaImage enabled;
    RgbaImage disabled;
};
GlyphPictures GlyphPicturesOf(TXpmData glyph);

// The CSS custom property that holds the picture in the page's style sheet, as `var(...)` takes
// it: named by the pixels, so that the page and the build that writes the style sheet agree on it
// with no list between them.
std::string PictureProperty(const RgbaImage& image);

// The picture as PNG, pixel for pixel; the page draws it enlarged with no smoothing, so that it is
// sharp on a screen of higher density too.
std::string PngOf(const RgbaImage& image);

// The style sheet's declaration of the picture: its property, set to the PNG as a data: URL.
std::string PictureDeclaration(const RgbaImage& image);

}  // namespace components::web
