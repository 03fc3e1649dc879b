// The steps of a fuzzed session, written down with NUVIK_FUZZ_TRACE set (and only then: describing
// a step costs more than the step) and shown when a property breaks.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_check.h"

namespace nuvik::fuzz {

inline bool Tracing()
{
    static const bool on = std::getenv("NUVIK_FUZZ_TRACE") != nullptr;
    return on;
}

// The steps of the input now running; a new input starts them afresh.
inline std::string& Steps()
{
    static std::string steps;
    return steps;
}

template <class Describe>
void Note(Describe describe)
{
    if (Tracing())
        Steps() += "\n  " + std::string(describe());
}

// A broken property, with the steps that led to it.
inline void ExpectInSession(bool holds, const char* what)
{
    if (!holds)
        std::fprintf(stderr, "steps:%s\n", Steps().c_str());
    Expect(holds, what);
}

// Bytes as a step's description shows them, line breaks escaped.
inline std::string Shown(std::string_view bytes)
{
    std::string shown = "\"";
    for (char c : bytes)
        shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return shown + "\"";
}

}  // namespace nuvik::fuzz
