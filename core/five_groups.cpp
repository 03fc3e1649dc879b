// Five-group layout, written straight into the result's final size.
#include "core/five_groups.h"

#include <cstring>  // memcpy

namespace nuvik {

std::string GroupInFives(std::string_view code)
{
    std::string grouped;
    AppendGroupedInFives(code, 0, grouped);
    return grouped;
}

void AppendGroupedInFives(std::string_view code, std::size_t codeBefore, std::string& out)
{
    if (code.empty())
        return;
    const std::size_t start = out.size();
    const std::size_t added = GroupedLength(codeBefore + code.size()) - GroupedLength(codeBefore);
    out.resize(start + added);
    char* p = out.data() + start;

    std::size_t index = codeBefore;  // index of the next code character in the whole code
    std::size_t i = 0;
    // Up to the next group boundary, then whole groups, then the rest.
    while (i < code.size() && (index % 5 != 0 || index == 0)) {
        *p++ = code[i++];
        ++index;
    }
    while (code.size() - i >= 5) {
        *p++ = ' ';
        std::memcpy(p, code.data() + i, 5);
        p += 5;
        i += 5;
    }
    if (i < code.size()) {
        *p++ = ' ';
        std::memcpy(p, code.data() + i, code.size() - i);
    }
}

}  // namespace nuvik
