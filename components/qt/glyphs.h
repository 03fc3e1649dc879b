// The buttons' glyphs and the application icon, from the pictures compiled into the program.
#pragma once

#include <QIcon>
#include <string_view>

namespace vcl::qt {

// A glyph pair (18 x 18 each, side by side): the first picture for the
// enabled button, the second, a grey outline, for the disabled one.
QIcon GlyphIcon(std::string_view name);

QIcon ApplicationIcon();

}  // namespace vcl::qt
