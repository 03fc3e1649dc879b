// Which vector instructions the fast paths use: chosen once from the processor, or forced.
#pragma once

#include <optional>
#include <string_view>

namespace nuvik {

// Scalar runs everywhere; Sse2 is on every x86-64; Avx2 only where the processor has it.
enum class SimdLevel { Scalar, Sse2, Avx2 };

// The widest level the processor supports, lowered by the environment
// variable NUVIK_SIMD=scalar|sse2|avx2 (a level the processor lacks is not
// taken; any other value is ignored). Read once, on first use.
SimdLevel ActiveSimdLevel();

// For tests: forces a level (clamped to what the processor has), or with
// nullopt returns to the choice above.
void ForceSimdLevel(std::optional<SimdLevel> level);

// The widest level the processor supports.
SimdLevel SupportedSimdLevel();

std::string_view NameOf(SimdLevel level);

}  // namespace nuvik
