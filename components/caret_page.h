// A stretch of whole lines around the caret, for a back end that lets screen readers and input
// methods read a box through a plain text field (the page's <textarea>) rather than the whole text.
#pragma once

#include <cstddef>
#include <string>

#include "core/text_edit.h"

namespace components {

class TextEditor;

// The page holds up to MaxLines lines of the box as shown, and no more than MaxBytes, so that even
// a code of tens of millions of characters costs nothing to hand over. It moves only when the line
// the caret is drawn on leaves it, the text under it changes or its lines are laid out anew (in
// another width), so that reading line by line stays where it is. It starts and ends at a line's
// start, but for an edit inside it: then its end moves with the text, so that the field takes the
// edit alone, even where the lines behind it wrap anew (a code in groups), until the page has grown
// or shrunk by a good part of a page.
class CaretPage {
public:
    static constexpr std::size_t MaxLines = 200;
    static constexpr std::size_t MaxBytes = 4000;

    // Brings the page up to the editor after a change (`edited`: of the text; `edit`: the one edit
    // it was, where it is known). Returns whether the page's text changed.
    bool Follow(const TextEditor& editor, bool edited, const nuvik::TextEdit* edit = nullptr);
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
    // Keeps the page where it is over an edit inside it, its end moved with the text; false where
    // that would not do (see the class).
    bool KeepOver(const TextEditor& editor, const nuvik::TextEdit& edit);
    void TakeText(const TextEditor& editor);
    static bool HoldsCaretLine(const TextEditor& editor, std::size_t from, std::size_t to);

    bool valid_ = false;
    std::size_t columns_ = 0;  // of the lines the page was laid out on
    bool complete_ = false;
    std::size_t firstLine_ = 0;
    std::size_t from_ = 0;
    std::size_t to_ = 0;
    std::size_t laidOutBytes_ = 0;  // To() - From() when last laid out
    std::string text_;
};

}  // namespace components
