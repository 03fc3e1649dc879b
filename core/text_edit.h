// How a step notification describes the current text and what the step changed in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvik {

// A text that may lie in two pieces: the whole text is head followed by tail.
// The views point into the caller's buffers and are valid only during the
// notification that hands them over.
struct TextView {
    std::string_view head;
    std::string_view tail;

    std::size_t size() const { return head.size() + tail.size(); }
    bool empty() const { return size() == 0; }
    char operator[](std::size_t i) const { return i < head.size() ? head[i] : tail[i - head.size()]; }
    // The `length` characters from `pos` on; copied into `buffer` only when they straddle the two pieces.
    std::string_view slice(std::size_t pos, std::size_t length, std::string& buffer) const
    {
        if (pos + length <= head.size())
            return head.substr(pos, length);
        if (pos >= head.size())
            return tail.substr(pos - head.size(), length);
        buffer.assign(head.substr(pos));
        buffer.append(tail.substr(0, length - buffer.size()));
        return buffer;
    }
    std::string str() const
    {
        std::string whole;
        whole.reserve(size());
        whole.append(head).append(tail);
        return whole;
    }
};

// One step's change: in the text as it was before the step, `removed`
// characters from the 0-based position `pos` on were replaced by `inserted`.
// A step that changed nothing has removed == 0 and an empty `inserted`.
// Applying the edit to a copy of the text before the step gives the text
// after it, so a mirror of the text can follow each step with one small edit.
struct TextEdit {
    std::size_t pos = 0;
    std::size_t removed = 0;
    std::string_view inserted;

    bool changesNothing() const { return removed == 0 && inserted.empty(); }
};

}  // namespace nuvik
