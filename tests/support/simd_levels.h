// Running a check once at each SIMD level that the processor has.
#pragma once

#include <vector>

#include "core/simd_level.h"

namespace nuvik::testing {

inline std::vector<SimdLevel> SupportedLevels()
{
    std::vector<SimdLevel> levels;
    for (SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2})
        if (level <= SupportedSimdLevel())
            levels.push_back(level);
    return levels;
}

// Calls check(level) with each level forced in turn, then returns to the processor's choice.
template <class Check>
void AtEveryLevel(Check check)
{
    for (SimdLevel level : SupportedLevels()) {
        ForceSimdLevel(level);
        check(level);
    }
    ForceSimdLevel(std::nullopt);
}

}  // namespace nuvik::testing
