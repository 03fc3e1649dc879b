// The gap buffer behind the text boxes.
#include "gap_text.h"

#include <algorithm>
#include <cstring>  // memmove, memcpy

namespace vcl {

std::string GapText::str() const
{
    return view().str();
}

nuvik::TextView GapText::view() const
{
    const std::string_view all = buffer_;
    return {all.substr(0, gapStart_), all.substr(gapEnd_)};
}

void GapText::assign(std::string_view text)
{
    buffer_.assign(text);
    gapStart_ = gapEnd_ = buffer_.size();
}

void GapText::assign(const nuvik::TextView& text)
{
    buffer_.clear();
    buffer_.reserve(text.size());
    buffer_.append(text.head).append(text.tail);
    gapStart_ = gapEnd_ = buffer_.size();
}

void GapText::apply(const nuvik::TextEdit& edit)
{
    moveGapTo(edit.pos);
    gapEnd_ += std::min(edit.removed, buffer_.size() - gapEnd_);
    reserveGap(edit.inserted.size());
    std::memcpy(buffer_.data() + gapStart_, edit.inserted.data(), edit.inserted.size());
    gapStart_ += edit.inserted.size();
}

void GapText::moveGapTo(std::size_t pos)
{
    pos = std::min(pos, size());
    char* b = buffer_.data();
    if (pos < gapStart_) {
        const std::size_t n = gapStart_ - pos;
        std::memmove(b + gapEnd_ - n, b + pos, n);
        gapStart_ -= n;
        gapEnd_ -= n;
    } else if (pos > gapStart_) {
        const std::size_t n = pos - gapStart_;
        std::memmove(b + gapStart_, b + gapEnd_, n);
        gapStart_ += n;
        gapEnd_ += n;
    }
}

void GapText::reserveGap(std::size_t needed)
{
    const std::size_t gap = gapEnd_ - gapStart_;
    if (gap >= needed)
        return;
    // Grow by at least the text's size, so that growing stays amortised.
    const std::size_t tail = buffer_.size() - gapEnd_;
    const std::size_t grow = std::max(needed - gap, std::max<std::size_t>(buffer_.size(), 64));
    buffer_.resize(buffer_.size() + grow);
    char* b = buffer_.data();
    std::memmove(b + gapEnd_ + grow, b + gapEnd_, tail);
    gapEnd_ += grow;
}

}  // namespace vcl
