// Appending what a buffer writer makes of a text to a string, a block at a
// time through a buffer on the stack, for the plain mappings of the core.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvik::detail {

// `write(block, buffer)` writes at most Room bytes for a block of at most
// Block bytes and returns the end of what it wrote.
template <std::size_t Block, std::size_t Room, class Write>
void AppendInBlocks(std::string_view input, std::string& out, Write write)
{
    char buffer[Room];
    while (!input.empty()) {
        const std::string_view block = input.substr(0, Block);
        input.remove_prefix(block.size());
        out.append(buffer, static_cast<std::size_t>(write(block, buffer) - buffer));
    }
}

}  // namespace nuvik::detail
