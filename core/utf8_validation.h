// Checking UTF-8 a block at a time, for the decoder's check of a whole input.
#pragma once

#include <string_view>

#include "core/simd_level.h"

namespace nuvik {

// True when `bytes` are valid UTF-8 that starts and ends at a character
// boundary, checked 64 bytes at a time with SSE2 or 32 at a time with AVX2.
// False when they are not, or at the scalar level, which has no block check:
// a caller then finds the first invalid sequence byte by byte.
bool IsCompleteUtf8(std::string_view bytes, SimdLevel level);

}  // namespace nuvik
