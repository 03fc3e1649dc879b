// A text buffer with a movable gap, so that edits near the last one cost only their own size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_edit.h"

namespace components {

// Holds a text as the part in front of the gap, then the part behind it.
// An edit first moves the gap to its position, which copies only the
// characters between the old and the new place: a run of edits that moves
// steadily through the text, as cleaning and encoding do, costs time linear
// in the text's length. A jump far across the text copies instead what
// stays on the other side, in the storage the parts already have.
//
// A text written whole gets room in front of it (EditRoom), so that the first edit at its start,
// a jump back over all of it, copies nothing: the text becomes the back part where it lies.
class GapText {
public:
    static constexpr std::size_t EditRoom = 64 * 1024;

    GapText() = default;
    explicit GapText(std::string text) : front_(std::move(text)) {}

    std::size_t size() const { return frontSize() + backSize(); }
    bool empty() const { return size() == 0; }
    std::string str() const { return view().str(); }
    nuvik::TextView view() const
    {
        return {std::string_view(front_).substr(frontStart_), std::string_view(back_).substr(backStart_)};
    }

    void assign(std::string_view text);
    // Takes over the string's storage; its first `room` bytes are no part of the text, but room
    // in front of it, as the other assigns leave.
    void assign(std::string&& text, std::size_t room = 0);
    void assign(const nuvik::TextView& text);
    void clear() { assign(std::string_view{}); }
    // Applies an edit, or, when memory runs out, leaves the text as it was.
    void apply(const nuvik::TextEdit& edit);
    // Takes back the edit just applied, with no allocation.
    void unapply(const nuvik::TextEdit& edit);

    // Keeps the text as it is, to be put back later. It stays where it lies, with no copy, while
    // every edit lies at or after the gap, as a long run's edits do: such an edit only appends
    // to the front part and passes over the back part, which it never writes. Moving the gap
    // back, or assigning, copies it first. keepAt moves the gap to `pos`, where the next edit goes.
    void keepAt(std::size_t pos);
    bool keepsText() const { return keeping_; }
    void backToKept();  // then stops keeping; with no allocation
    void dropKept();

private:
    std::size_t frontSize() const { return front_.size() - frontStart_; }
    std::size_t backSize() const { return back_.size() - backStart_; }
    // `jumps`: a far move may hand a part's storage to the other (a user's edit); a long run's
    // text keeps its storages as they are, which its edits then fill.
    void moveGapTo(std::size_t pos, bool jumps = true);
    void moveGapForward(std::size_t n, bool jumps);
    void moveGapBack(std::size_t pos, bool jumps);
    void copyKept();

    // Each part lies at the end of its storage: the front from frontStart_ on, the back from
    // backStart_ on. Before them lies room that is never read: the back part's is where the gap
    // moves back into; both come from a jump, which hands a part's storage to the other.
    std::string front_;
    std::size_t frontStart_ = 0;
    std::string back_;
    std::size_t backStart_ = 0;

    bool keeping_ = false;
    std::size_t keptFront_ = 0, keptBackStart_ = 0;  // the text kept, while it lies in the buffer
    std::optional<std::string> keptCopy_;            // or, once it no longer does, a copy of it
};

}  // namespace components
