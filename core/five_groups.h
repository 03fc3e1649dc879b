// Laying a code out in groups of five characters for reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvik {

// A copy of `code` with one blank after every five characters: n + (n - 1) / 5
// characters for a code of length n >= 1, never beginning or ending with a
// blank. Only positions count, so any text is grouped the same way.
std::string GroupInFives(std::string_view code);

// Appends the grouped form of `code` to `out`, as if `codeBefore` characters
// of the same code had already been grouped into it, for grouping in pieces.
void AppendGroupedInFives(std::string_view code, std::size_t codeBefore, std::string& out);

// The length of the grouped form of a code of `n` characters.
constexpr std::size_t GroupedLength(std::size_t n) { return n == 0 ? 0 : n + (n - 1) / 5; }

}  // namespace nuvik
