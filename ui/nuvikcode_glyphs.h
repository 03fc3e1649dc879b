// The pictures of the window: the buttons' glyph pairs and the program's icon.
#pragma once

#include "components/bit_button.h"
#include "components/controls.h"

namespace nuvikcode_unit {

// The glyph pair of a stock button kind: the picture for the enabled
// button and, beside it, the grey outline for the disabled one, 18 x 18 each.
components::TXpmData GlyphOf(components::TBitBtnKind kind);

// The program's icon, 32 x 32.
components::TXpmData ProgramIcon();

}  // namespace nuvikcode_unit
