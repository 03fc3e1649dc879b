// A text box's document: the program's writes, the user's edits, and the text kept for a handler.
#include "components/text_document.h"

#include <algorithm>
#include <utility>

namespace components {

// Applies program writes and user edits to the gap buffer and lets a handler's writes be taken
// back. KeepInto arms the keeping, the first program write saves the text in place or aside, and
// then StopKeeping drops it or PutBack restores it. A program write clears userEdited_ and
// advances the revision; a user edit does the reverse on both counts.
void TextDocument::Assign(std::string_view text)
{
    BeforeWholeWrite();
    userEdited_ = false;
    text_.assign(text);
    ++revision_;
}

void TextDocument::Take(std::string&& text, std::size_t room)
{
    BeforeWholeWrite();
    userEdited_ = false;
    text_.assign(std::move(text), room);
    ++revision_;
}

bool TextDocument::WriteOnce(const nuvik::TextView& text, const nuvik::TextEdit& edit)
{
    if (Follows(text, edit)) {
        if (edit.changesNothing())
            return false;
        if (pendingKeep_ != nullptr) {
            text_.keepAt(edit.pos);  // may run out of memory: then before anything changed
            Taken();
        }
        text_.apply(edit);
    } else {
        BeforeWholeWrite();
        text_.assign(text);
    }
    userEdited_ = false;
    ++revision_;
    return true;
}

void TextDocument::Edit(const nuvik::TextEdit& edit)
{
    text_.apply(edit);
    userEdited_ = true;
    ++userEdits_;
    if (edit.inserted.size() != edit.removed) {
        // ShiftedFrom() is npos once the revision has moved on, so the minimum starts afresh:
        // inserts at 10 and then at 4 leave 4.
        shiftedFrom_ = std::min(ShiftedFrom(), edit.pos);
        shiftRevision_ = revision_;
    }
}

void TextDocument::BeforeWholeWrite()
{
    if (pendingKeep_ == nullptr && !text_.keepsText())
        return;  // nothing to keep, or kept already
    if (pendingKeep_ != nullptr)
        Taken();
    kept_->aside.emplace(std::move(text_));  // still keeping, if it kept in place
    text_ = GapText();
}

void TextDocument::Taken()
{
    kept_->taken = true;
    kept_->userEdited = userEdited_;
    kept_->shiftedFrom = ShiftedFrom();
    kept_->revision = revision_;
    pendingKeep_ = nullptr;
}

void TextDocument::KeepInto(Kept& kept)
{
    StopKeeping();
    kept_ = pendingKeep_ = &kept;
}

void TextDocument::StopKeeping()
{
    if (kept_ != nullptr)
        kept_->aside.reset();
    kept_ = pendingKeep_ = nullptr;
    text_.dropKept();
}

void TextDocument::PutBack()
{
    Kept* kept = std::exchange(kept_, nullptr);
    pendingKeep_ = nullptr;
    if (kept == nullptr || !kept->taken)
        return;
    if (kept->aside) {
        text_ = std::move(*kept->aside);
        kept->aside.reset();
    }
    text_.backToKept();
    userEdited_ = kept->userEdited;
    // A fresh number, not the kept one, tells a box showing the handler's text to update.
    ++revision_;
    shiftedFrom_ = kept->shiftedFrom;
    // Must match the new revision, or ShiftedFrom() would ignore the restored position.
    shiftRevision_ = revision_;
}

}  // namespace components
