// How a fuzz target reports a broken property: a message, and a stop that
// libFuzzer notices and keeps the input for.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace nuvik::fuzz {

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void Expect(bool holds, const char* what)
{
    if (!holds)
        Fail(what);
}

}  // namespace nuvik::fuzz
