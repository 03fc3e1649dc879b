// A text buffer with a movable gap, so that edits near the last one cost only their own size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text_edit.h"

namespace vcl {

// Holds a text as buffer[0, gapStart) followed by buffer[gapEnd, end). An edit
// first moves the gap to its position, which copies only the characters
// between the old and the new place: a run of edits that moves steadily
// through the text, as cleaning and encoding do, costs time linear in the
// text's length.
class GapText {
public:
    GapText() = default;
    explicit GapText(std::string text) : buffer_(std::move(text)), gapStart_(buffer_.size()), gapEnd_(buffer_.size()) {}

    std::size_t size() const { return buffer_.size() - (gapEnd_ - gapStart_); }
    bool empty() const { return size() == 0; }
    std::string str() const;
    nuvik::TextView view() const;

    void assign(std::string_view text);
    void assign(const nuvik::TextView& text);
    void clear() { assign(std::string_view{}); }
    void apply(const nuvik::TextEdit& edit);

private:
    void moveGapTo(std::size_t pos);
    void reserveGap(std::size_t needed);

    std::string buffer_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
};

}  // namespace vcl
