// A text buffer with a movable gap, so that edits near the last one cost only their own size.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_edit.h"

namespace components {

// Holds a text as the part in front of the gap, then the part behind it.
// An edit first moves the gap to its position, which copies only the
// characters between the old and the new place: a run of edits that moves
// steadily through the text, as cleaning and encoding do, costs time linear
// in the text's length.
class GapText {
public:
    GapText() = default;
    explicit GapText(std::string text) : front_(std::move(text)) {}

    std::size_t size() const { return front_.size() + (backSize_ - backStart_); }
    bool empty() const { return size() == 0; }
    std::string str() const { return view().str(); }
    nuvik::TextView view() const { return {front_, back()}; }

    void assign(std::string_view text);
    void assign(std::string&& text);  // takes over the string's storage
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
    void moveGapTo(std::size_t pos);
    void copyKept();
    std::string_view back() const { return {back_.get() + backStart_, backSize_ - backStart_}; }
    void clearBack();

    std::string front_;  // the text in front of the gap
    // From backStart_ on: the text behind the gap; in front of it, room for the gap to move back
    // into, which is never read and so never written before it is used.
    std::unique_ptr<char[]> back_;
    std::size_t backSize_ = 0;
    std::size_t backStart_ = 0;

    bool keeping_ = false;
    std::size_t keptFront_ = 0, keptBackStart_ = 0;  // the text kept, while it lies in the buffer
    std::optional<std::string> keptCopy_;            // or, once it no longer does, a copy of it
};

}  // namespace components
