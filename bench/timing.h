// The benchmarks' one clock: how long something takes, in milliseconds or seconds.
#pragma once

#include <chrono>

namespace nuvik::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class F>
double Milliseconds(F&& f)
{
    const auto start = Clock::now();
    f();
    return MillisecondsSince(start);
}

}  // namespace nuvik::bench
