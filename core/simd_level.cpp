// The choice of vector instructions, made once.
#include "core/simd_level.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace nuvik {
namespace {

// Matches the exact lower-case spellings of NameOf, so "AVX2" or an empty value gives nullopt.
std::optional<SimdLevel> FromName(std::string_view name)
{
    for (SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2})
        if (name == NameOf(level))
            return level;
    return std::nullopt;
}

SimdLevel Detected()
{
#if defined(__x86_64__) && defined(NUVIK_HAVE_AVX2_KERNELS)
    // Has to come before __builtin_cpu_supports, since a static constructor may get here before
    // the runtime has filled in the processor data.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return SimdLevel::Avx2;
#endif
#if defined(__SSE2__)
    return SimdLevel::Sse2;
#else
    return SimdLevel::Scalar;
#endif
}

SimdLevel FromEnvironment()
{
    const SimdLevel supported = SupportedSimdLevel();
    const char* asked = std::getenv("NUVIK_SIMD");
    if (asked == nullptr)
        return supported;
    const std::optional<SimdLevel> level = FromName(asked);
    // Relies on the enumerators standing in rising order: avx2 asked for on an Sse2 processor
    // gives Sse2, while scalar is taken as asked.
    return level ? std::min(*level, supported) : supported;
}

// -1 while nothing is forced, otherwise the number of a SimdLevel.
std::atomic<int> forced{-1};

}  // namespace

SimdLevel SupportedSimdLevel()
{
    static const SimdLevel level = Detected();
    return level;
}

SimdLevel ActiveSimdLevel()
{
    static const SimdLevel chosen = FromEnvironment();
    const int f = forced.load(std::memory_order_relaxed);
    return f < 0 ? chosen : static_cast<SimdLevel>(f);
}

void ForceSimdLevel(std::optional<SimdLevel> level)
{
    // Clamping here lets ActiveSimdLevel cast the number back unchecked.
    forced.store(level ? static_cast<int>(std::min(*level, SupportedSimdLevel())) : -1, std::memory_order_relaxed);
}

std::string_view NameOf(SimdLevel level)
{
    switch (level) {
    case SimdLevel::Scalar: return "scalar";
    case SimdLevel::Sse2: return "sse2";
    case SimdLevel::Avx2: return "avx2";
    }
    return "scalar";
}

}  // namespace nuvik
