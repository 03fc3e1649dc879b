// Puts the form module's working state back to how the program starts, between tests.
#pragma once

#include "ui/nuvikcode_unit.h"

namespace nuvik::testing {

inline void ResetWorkingState()
{
    using namespace nuvikcode_unit;
    WorkText.clear();
    CodeText.clear();
    WorkLen = 0;
    SymbolCounts.fill(0);
    WorkOrigin = {};
    WorkOriginLost = false;
}

}  // namespace nuvik::testing
