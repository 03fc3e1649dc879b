// The gap buffer behind the text boxes.
#include "components/gap_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace components {
namespace {

// The room a jump back leaves in front of the back part, so that the front part it leaves, and
// what is typed there, can go into it at a jump forward again (up to as much as the text holds).
constexpr std::size_t JumpRoom = GapText::EditRoom;

// Moves `n` bytes at `from` up by `by`, in pieces that do not overlap: each a plain copy, which on
// the page is the browser's own, where a move of overlapping bytes is a loop of the program's.
void MoveUp(char* data, std::size_t from, std::size_t n, std::size_t by)
{
    for (std::size_t left = by == 0 ? 0 : n; left > 0;) {
        const std::size_t piece = std::min(left, by);
        left -= piece;
        std::memcpy(data + from + left + by, data + from + left, piece);
    }
}

}  // namespace

void GapText::assign(std::string_view text) { assign(nuvik::TextView{text, {}}); }

void GapText::assign(std::string&& text, std::size_t room)
{
    copyKept();
    front_ = std::move(text);
    frontStart_ = std::min(room, front_.size());
    back_.clear();
    back_.shrink_to_fit();
    backStart_ = 0;
}

void GapText::assign(const nuvik::TextView& text)
{
    copyKept();
    // May run out of memory: then the text is as it was, but for the text kept (a copy).
    std::string written;
    written.reserve(EditRoom + text.size());
    written.resize(EditRoom);  // the room, never read
    written.append(text.head).append(text.tail);
    front_ = std::move(written);
    frontStart_ = EditRoom;
    back_.clear();
    backStart_ = 0;
}

void GapText::apply(const nuvik::TextEdit& edit)
{
    moveGapTo(edit.pos);
    front_.append(edit.inserted);  // all or nothing: an edit that runs out of memory leaves the text as it was
    backStart_ += std::min(edit.removed, backSize());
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
    moveGapTo(pos, false);
    keeping_ = true;
    keptFront_ = frontSize();
    keptBackStart_ = backStart_;
}

void GapText::backToKept()
{
    if (!keeping_)
        return;
    if (keptCopy_) {
        front_ = std::move(*keptCopy_);
        frontStart_ = 0;
        back_.clear();
        backStart_ = 0;
    } else {
        front_.resize(frontStart_ + keptFront_);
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
    copy.reserve(keptFront_ + (back_.size() - keptBackStart_));
    copy.append(front_, frontStart_, keptFront_).append(back_, keptBackStart_);
    keptCopy_ = std::move(copy);
}

void GapText::moveGapTo(std::size_t pos, bool jumps)
{
    // No jump while a long run keeps the text: the run's edits fill the storages as they are.
    pos = std::min(pos, size());
    if (pos > frontSize())
        moveGapForward(pos - frontSize(), jumps && !keeping_);
    else if (pos < frontSize())
        moveGapBack(pos, jumps && !keeping_);
}

void GapText::moveGapForward(std::size_t n, bool jumps)
{
    const std::size_t front = frontSize();
    const std::size_t rest = backSize() - n;  // what stays behind the gap
    // A jump: the front part goes into the room before the back part, whose storage becomes the
    // front's, and what stays behind into the front's old storage, which becomes the back's. That
    // copies the front and the rest, and writes no new memory where the storages have the room.
    if (jumps && backStart_ >= front && front + rest < n) {
        const std::size_t start = backStart_ - front;
        std::memcpy(back_.data() + start, front_.data() + frontStart_, front);  // into the room: nothing read
        front_.assign(back_, backStart_ + n, rest);  // may run out of memory: then the text is as it was
        back_.resize(backStart_ + n);
        std::swap(front_, back_);
        frontStart_ = start;
        backStart_ = 0;
        return;
    }
    front_.append(back_, backStart_, n);
    backStart_ += n;
}

void GapText::moveGapBack(std::size_t pos, bool jumps)
{
    copyKept();  // what follows writes over the back part
    const std::size_t n = frontSize() - pos;
    const std::size_t rest = backSize();
    // A jump: the rest goes behind the front part, whose storage becomes the back's, and the
    // characters in front of `pos` into the back's old storage, which becomes the front's. That
    // copies the rest and those in front, in place of the n passed over, and moves the back part
    // up where it would have too little room for a jump forward.
    if (jumps && pos + rest < n) {
        const std::size_t end = front_.size();
        const std::size_t backFrom = frontStart_ + pos;
        const std::size_t room = std::min(JumpRoom, n + rest);
        // Moved, it moves by half the room at least, in pieces as large.
        const std::size_t by = backFrom < room / 2 ? room - backFrom : 0;
        try {
            front_.append(back_, backStart_, rest);
            front_.resize(front_.size() + by);
            back_.assign(front_, frontStart_, pos);
        } catch (...) {
            front_.resize(end);  // may run out of memory: then the text is as it was
            throw;
        }
        MoveUp(front_.data(), backFrom, n + rest, by);
        std::swap(front_, back_);
        backStart_ = backFrom + by;
        frontStart_ = 0;
        return;
    }
    // Moving back copies the characters passed over into the room in front of the back part;
    // when that room runs out, the back part is rebuilt with as much room again as it holds, so
    // a user's edits here and there cost time in proportion to the distance moved.
    if (backStart_ < n) {
        std::string rebuilt;
        rebuilt.reserve(n + 2 * rest);
        rebuilt.resize(rest);  // the room that stays, never read
        rebuilt.append(front_, frontStart_ + pos, n);
        rebuilt.append(back_, backStart_, rest);
        back_ = std::move(rebuilt);
        backStart_ = rest;
    } else {
        backStart_ -= n;
        back_.replace(backStart_, n, front_, frontStart_ + pos, n);
    }
    front_.resize(frontStart_ + pos);
}

}  // namespace components
