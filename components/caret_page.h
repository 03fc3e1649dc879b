// A stretch of whole lines around the caret, for a back end that lets screen readers and input
// methods read a box through a plain text field (the page's <textarea>) rather than the whole text.
#pragma once

#include <cstddef>
#include <string>

namespace components {

class TextEditor;

// The page holds up to MaxLines lines of the box as shown, and no more than MaxBytes, so that even
// a code of tens of millions of characters costs nothing to hand over. It moves only when the line
// the caret is drawn on leaves it, the text under it changes or its lines are laid out anew (in
// another width), so that reading line by line stays where it is.
class CaretPage {
public:
    static constexpr std::size_t MaxLines = 200;
    static constexpr std::size_t MaxBytes = 4000;

    // Brings the page up to the editor after a change (`edited`: of the text). Returns whether the
    // page's text changed.
    bool Follow(const TextEditor& editor, bool edited);
    // Forgets the page: the next Follow lays a new one out.
    void Reset() { valid_ = false; }

    // The page in the memo's positions, and its text as it leaves a box (LF line breaks).
    std::size_t FirstLine() const { return firstLine_; }
    std::size_t From() const { return from_; }
    std::size_t To() const { return to_; }
    const std::string& Text() const { return text_; }

    // Offsets in the page's text of the memo's positions (kept within the page), and back.
    std::size_t OffsetOf(const TextEditor& editor, std::size_t pos) const;
    std::size_t PositionOf(const TextEditor& editor, std::size_t offset) const;

private:
    void LayOut(const TextEditor& editor, std::size_t firstLine);

    bool valid_ = false;
    std::size_t columns_ = 0;  // of the lines the page was laid out on
    bool complete_ = false;
    std::size_t firstLine_ = 0;
    std::size_t from_ = 0;
    std::size_t to_ = 0;
    std::string text_;
};

}  // namespace components
