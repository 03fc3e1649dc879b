// The gap buffer behind the text boxes.
#include "components/gap_text.h"

#include <algorithm>
#include <cstring>

namespace components {

void GapText::assign(std::string_view text)
{
    copyKept();
    front_.assign(text);
    clearBack();
}

void GapText::assign(std::string&& text)
{
    copyKept();
    front_ = std::move(text);
    clearBack();
}

void GapText::assign(const nuvik::TextView& text)
{
    copyKept();
    front_.clear();
    front_.reserve(text.size());
    front_.append(text.head).append(text.tail);
    clearBack();
}

void GapText::clearBack()
{
    back_.reset();
    backSize_ = 0;
    backStart_ = 0;
}

void GapText::apply(const nuvik::TextEdit& edit)
{
    moveGapTo(edit.pos);
    front_.append(edit.inserted);  // all or nothing: an edit that runs out of memory leaves the text as it was
    backStart_ += std::min(edit.removed, backSize_ - backStart_);
}

void GapText::unapply(const nuvik::TextEdit& edit)
{
    // The removed characters still lie in front of the back part: apply only passed over them.
    front_.resize(front_.size() - edit.inserted.size());
    backStart_ -= edit.removed;
}

void GapText::keepAt(std::size_t pos)
{
    dropKept();
    moveGapTo(pos);
    keeping_ = true;
    keptFront_ = front_.size();
    keptBackStart_ = backStart_;
}

void GapText::backToKept()
{
    if (!keeping_)
        return;
    if (keptCopy_) {
        front_ = std::move(*keptCopy_);
        clearBack();
    } else {
        front_.resize(keptFront_);
        backStart_ = keptBackStart_;
    }
    dropKept();
}

void GapText::dropKept()
{
    keeping_ = false;
    keptCopy_.reset();
}

void GapText::copyKept()
{
    if (!keeping_ || keptCopy_)
        return;
    std::string copy;  // may run out of memory: then before anything changed
    copy.reserve(keptFront_ + (backSize_ - keptBackStart_));
    copy.append(front_, 0, keptFront_).append(back_.get() + keptBackStart_, backSize_ - keptBackStart_);
    keptCopy_ = std::move(copy);
}

void GapText::moveGapTo(std::size_t pos)
{
    pos = std::min(pos, size());
    if (pos > front_.size()) {
        const std::size_t n = pos - front_.size();
        front_.append(back_.get() + backStart_, n);
        backStart_ += n;
    } else if (pos < front_.size()) {
        copyKept();  // what follows writes over the back part
        // Moving back copies the characters passed over into the room in
        // front of the back part; when that room runs out, the back part is
        // rebuilt with as much room again as it holds, so a user's edits
        // here and there cost time in proportion to the distance moved.
        const std::size_t n = front_.size() - pos;
        if (backStart_ < n) {
            // The room is left as it comes: only what the gap passes over is written into it.
            const std::size_t rest = backSize_ - backStart_;
            const std::size_t room = n + rest;
            std::unique_ptr<char[]> rebuilt(new char[room + rest]);
            if (rest > 0)
                std::memcpy(rebuilt.get() + room, back_.get() + backStart_, rest);
            back_ = std::move(rebuilt);
            backSize_ = room + rest;
            backStart_ = room;
        }
        backStart_ -= n;
        std::memcpy(back_.get() + backStart_, front_.data() + pos, n);
        front_.resize(pos);
    }
}

}  // namespace components
