// A worksheet (core/worksheet.h) drawn as the page prints it: a block per page of its paper, and a
// block per cell, placed in millimetres, its text set as text, never read as markup.
#pragma once

#include "core/worksheet.h"

#include "components/web/dom.h"

namespace components::web {

// Draws `sheet` into `sheetElement` in place of what it held, and sets the printed page's size
// (an @page rule) as the text of the style element `paperStyle`.
void DrawWorksheet(const nuvik::Worksheet& sheet, val sheetElement, val paperStyle);

}  // namespace components::web
