// Helpers shared by the tests: random texts and a mirror that follows step edits.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "core/text_edit.h"

namespace nuvik::testing {

// A text of `length` bytes drawn from all 256 values.
inline std::string RandomBytes(std::mt19937& rng, std::size_t length)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text(length, '\0');
    for (char& c : text)
        c = static_cast<char>(byte(rng));
    return text;
}

// Applies a step's edit to a copy of the text before the step.
inline void ApplyEdit(std::string& mirror, const TextEdit& edit)
{
    mirror.replace(edit.pos, edit.removed, edit.inserted);
}

}  // namespace nuvik::testing
