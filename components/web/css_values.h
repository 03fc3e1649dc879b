// The design's sizes, fonts and colours in the page's style sheet's terms.
#pragma once

#include <string>
#include <string_view>

#include "components/controls.h"

namespace components::web {

std::string Px(int pixels);
std::string Px(double pixels);

// The CSS of a font of the design: its face mapped to the Liberation face of the
// same metrics that the page ships, its height in CSS pixels, bold and italic.
std::string CssFont(const TFont& font);
// The family list of the face the page brings for a Liberation face ("Liberation Mono"), with its
// generic family; the page's sans face for any other.
std::string CssFamilyOfStandIn(std::string_view standIn);
// The CSS colour of a design colour; empty for the default.
std::string CssColour(TColor colour);

// A text box as the page draws it: a border around the box, and room on the right for a scroll
// bar as wide as the window's, whatever the browser's own; within that, the control's margin and
// caret. The page's style sheet takes them all from the custom properties of BoxGeometryCss,
// which the page's build writes into it, so that the page draws a box where its control places it.
inline constexpr int BoxBorder = 1;
inline constexpr int ScrollBarRoom = 17;
std::string BoxGeometryCss();

}  // namespace components::web
