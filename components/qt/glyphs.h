// Buttons' glyphs and windows' icons from the XPM pictures compiled into the program.
#pragma once

#include <QIcon>

#include "components/controls.h"

namespace components::qt {

// A glyph pair (square pictures side by side): the first for the enabled
// button, the second, a grey outline, for the disabled one. A single
// picture serves both.
QIcon GlyphIcon(TXpmData glyph);

QIcon IconOf(TXpmData picture);

}  // namespace components::qt
