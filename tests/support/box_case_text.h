// A box's state written as the case table writes it, for the messages of a failed case.
#pragma once

#include <string>

#include "tests/support/text_box_cases.h"

namespace nuvik::testing {

inline std::string Marked(const BoxState& state)
{
    std::string out;
    for (std::size_t i = 0; i <= state.text.size(); ++i) {
        if (i == state.anchor && state.anchor != state.caret)
            out += '^';
        if (i == state.caret)
            out += '|';
        if (i == state.text.size())
            break;
        const char c = state.text[i];
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out;
}

// The code points of a UTF-8 text, each on its own, as a keyboard types them.
inline std::vector<std::string> CharactersOf(const std::string& utf8)
{
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80)
            ++n;
        characters.push_back(utf8.substr(i, n));
        i += n;
    }
    return characters;
}

}  // namespace nuvik::testing
