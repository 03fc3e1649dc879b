// The gap buffer behind the text boxes.
#include "gap_text.h"

#include <algorithm>

namespace vcl {

void GapText::assign(std::string_view text)
{
    front_.assign(text);
    back_.clear();
    backStart_ = 0;
}

void GapText::assign(const nuvik::TextView& text)
{
    front_.clear();
    front_.reserve(text.size());
    front_.append(text.head).append(text.tail);
    back_.clear();
    backStart_ = 0;
}

void GapText::apply(const nuvik::TextEdit& edit)
{
    moveGapTo(edit.pos);
    backStart_ += std::min(edit.removed, back_.size() - backStart_);
    front_.append(edit.inserted);
}

void GapText::moveGapTo(std::size_t pos)
{
    pos = std::min(pos, size());
    if (pos > front_.size()) {
        const std::size_t n = pos - front_.size();
        front_.append(back_, backStart_, n);
        backStart_ += n;
    } else if (pos < front_.size()) {
        // Moving back: rare for the program's own edits, so one copy of the rest is fine.
        std::string behind = front_.substr(pos);
        behind.append(back_, backStart_);
        back_ = std::move(behind);
        backStart_ = 0;
        front_.resize(pos);
    }
}

}  // namespace vcl
