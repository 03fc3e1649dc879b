// The order in which a reader takes in a container's controls, from their places alone: what a
// back end that cannot show the design (a narrow screen) lays out one after the other.
#pragma once

#include <vector>

#include "components/controls.h"

namespace components {

// The container's own controls in reading order. The controls are cut into rows where no control
// spans the gap between them, or into columns where none spans that gap, whichever gap is the
// wider (rows on a tie), and so on within each row and column: a heading above two columns reads
// first, then the left column top to bottom, then the right one. Controls that overlap keep their
// order by top edge, then left edge.
std::vector<TControl*> ReadingOrder(const TControl& container);

// The control's place in its parent's reading order (0 for a control with no parent).
int ReadingPlace(const TControl& control);

}  // namespace components
