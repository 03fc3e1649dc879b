// The design's sizes, fonts and colours in the page's style sheet's terms.
#pragma once

#include <string>

#include "components/controls.h"

namespace vcl::web {

std::string Px(int pixels);
std::string Px(double pixels);

// The CSS of a font of the design: its face mapped to the Liberation face of the
// same metrics that the page ships, its height in CSS pixels, bold and italic.
std::string CssFont(const TFont& font);
// The CSS colour of a design colour; empty for the default.
std::string CssColour(TColor colour);

}  // namespace vcl::web
