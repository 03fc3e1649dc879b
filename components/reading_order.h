// The order in which a reader takes in a container's controls, from their places and the work's
// order: what a back end that cannot show the design (a narrow screen) lays out one after the other.
#pragma once

#include <functional>
#include <vector>

#include "components/controls.h"

namespace components {

// The container's own controls in reading order. The controls are cut into rows where no control
// spans the gap between them, or into columns where none spans that gap, whichever gap is the
// wider (rows on a tie), and so on within each row and column: a heading above two columns reads
// first, then the left column top to bottom, then the right one. Controls that overlap keep their
// order by top edge, then left edge. The controls that the container's `WorkOrder` names come
// before all of these, in that order.
std::vector<TControl*> ReadingOrder(const TControl& container);

// The walk over the controls inside a container as ForEachControl goes, in reading order.
void ForEachControlInReadingOrder(const TControl& container, const std::function<void(TControl&)>& visit);

}  // namespace components
