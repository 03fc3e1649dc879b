// The text that a text box shows and edits, apart from any control: its bytes, its revisions and its edits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_edit.h"

#include "components/gap_text.h"

namespace components {

// A text of Windows-1252 bytes with CR LF line breaks, in a gap buffer, so that the program can
// write it at every step of a long run and a box edit it where the user types, each for the cost
// of its own edit. The program's writes count as revisions: a box shows a revision and so knows
// when the text changed under it. The user's edits (an editor's) change the text in place and
// leave the revision as it is, since the box that made them follows them itself.
//
// The document knows no control. An editor and a box control take it; what a box asks of the
// document's owner, the two flags below, its owner answers by overriding them.
class TextDocument {
public:
    TextDocument() = default;
    virtual ~TextDocument() = default;
    TextDocument(const TextDocument&) = delete;
    TextDocument& operator=(const TextDocument&) = delete;

    nuvik::TextView Contents() const { return text_.view(); }
    std::size_t Size() const { return text_.size(); }
    std::string Str() const { return text_.str(); }
    std::uint64_t Revision() const { return revision_; }
    // Counts every change of the text, the program's writes and the user's edits alike, so that
    // what follows the text (a link to another box's, say) can tell that it changed.
    std::uint64_t Changes() const { return revision_ + userEdits_; }
    // The first position at which the user's edits since the program's last write inserted or
    // removed more than they replaced (npos: none did), so that what follows the program's text
    // position by position knows where it stops lining up.
    std::size_t ShiftedFrom() const { return shiftRevision_ == revision_ ? shiftedFrom_ : std::string::npos; }

    // Whether a box takes the user's keys in the text now (its owner is enabled), and whether
    // Enter starts a new line in it.
    virtual bool TakesInput() const { return true; }
    virtual bool TakesReturns() const { return true; }

    // The program's writes: the whole text, or the whole text `text` that `edit` made from the
    // text before, where the edit alone is applied while the document holds that text (nobody
    // typed in between). Each is a new revision when it changes the text; Write says whether.
    void Assign(std::string_view text);
    // Takes over the string's storage: a large text is not copied. Its first `room` bytes are no
    // part of it, but room for the box's edits in front of it (GapText::EditRoom is enough).
    void Take(std::string&& text, std::size_t room = 0);
    bool Write(const nuvik::TextView& text, const nuvik::TextEdit& edit)
    {
        // Every step of a long run comes here: it applies the edit alone and does nothing else.
        if (pendingKeep_ != nullptr || !Follows(text, edit))
            return WriteOnce(text, edit);
        if (edit.changesNothing())
            return false;
        text_.apply(edit);
        ++revision_;
        return true;
    }

    // The user's edit, made on this text; the edit just made can be taken back with no
    // allocation, when what goes with it runs out of memory.
    void Edit(const nuvik::TextEdit& edit);
    void UndoEdit(const nuvik::TextEdit& edit) { text_.unapply(edit); }

    // What a handler that runs out of memory puts back of the text: the text as it was before
    // the handler's first write, kept by that write. A text replaced whole is moved aside here;
    // one edited in place stays in the document's buffer while the edits go forward (see
    // GapText::keepAt). The handler's rollback holds it; the document only writes it.
    struct Kept {
        bool taken = false;            // the first write has kept the text
        std::optional<GapText> aside;  // the text, once a write replaced it whole
        bool userEdited = false;       // as it was then
        std::size_t shiftedFrom = std::string::npos;
        std::uint64_t revision = 0;  // the revision of the text kept
    };
    // From now on, the first write keeps the text in `kept`, which outlives the keeping.
    void KeepInto(Kept& kept);
    // The handler succeeded: its writes stay, and nothing is kept any longer.
    void StopKeeping();
    // The handler failed: the text kept comes back, as a new revision. Takes no memory.
    void PutBack();
    // Whether the document keeps the text of `revision` for a handler.
    bool KeepsTextOf(std::uint64_t revision) const
    {
        return kept_ != nullptr && kept_->taken && kept_->revision == revision;
    }

private:
    // Whether the document holds the text that `edit` was made from, so that the edit alone can be applied.
    bool Follows(const nuvik::TextView& text, const nuvik::TextEdit& edit) const
    {
        return !userEdited_ && edit.pos + edit.removed <= text_.size() &&
               text_.size() - edit.removed + edit.inserted.size() == text.size();
    }
    // The rare writes, out of the steps' way: the whole text, or the first edit of a handler,
    // which keeps the text first.
    [[gnu::cold]] bool WriteOnce(const nuvik::TextView& text, const nuvik::TextEdit& edit);
    // Before the whole text is replaced: the text kept, or the one to keep, moves aside whole.
    void BeforeWholeWrite();
    void Taken();  // the text to keep has been kept

    GapText text_;
    std::uint64_t revision_ = 0;
    std::uint64_t userEdits_ = 0;
    std::size_t shiftedFrom_ = std::string::npos;  // while shiftRevision_ is the revision
    std::uint64_t shiftRevision_ = 0;
    bool userEdited_ = false;      // the text is no longer the program's last write
    Kept* kept_ = nullptr;         // while a handler runs
    Kept* pendingKeep_ = nullptr;  // the same, until the handler's first write
};

}  // namespace components
