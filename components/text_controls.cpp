// Text boxes and edit fields.
#include "components/text_controls.h"

namespace vcl {

TMemo::TMemo(std::string name, TWinControl* parent, TRect bounds) : TControl(std::move(name), parent, bounds) {}

std::string TMemo::Text() const { return text_.str(); }

void TMemo::ReadText(std::string& into) const
{
    const nuvik::TextView text = text_.view();
    into.assign(text.head);
    into.append(text.tail);
}

std::size_t TMemo::TextLength() const { return text_.size(); }

nuvik::TextView TMemo::Contents() const { return text_.view(); }

void TMemo::EditByUser(const nuvik::TextEdit& edit)
{
    userEdited_ = true;
    text_.apply(edit);
}

void TMemo::UndoUserEdit(const nuvik::TextEdit& edit) { text_.unapply(edit); }

void TMemo::KeepText()
{
    keepPending_ = true;
    kept_.reset();
    text_.dropKept();
}

void TMemo::DropKeptText()
{
    keepPending_ = false;
    kept_.reset();
    text_.dropKept();
    box_.DropSetAside();
}

void TMemo::RestoreKeptText()
{
    keepPending_ = false;
    if (!kept_ && !text_.keepsText())
        return;
    if (kept_) {
        text_ = std::move(*kept_);
        kept_.reset();
    }
    text_.backToKept();
    userEdited_ = keptUserEdited_;
    ++revision_;
    box_.TextRestored(keptRevision_);
    Changed();
}

void TMemo::BeforeWholeWrite()
{
    if (!keepPending_ && !text_.keepsText())
        return;  // nothing to keep, or kept already
    if (keepPending_)
        NoteKept();
    kept_.emplace(std::move(text_));  // still keeping, if it kept in place
    text_ = GapText();
}

void TMemo::KeepAt(std::size_t pos)
{
    text_.keepAt(pos);  // may run out of memory: then before anything changed
    NoteKept();
}

void TMemo::NoteKept()
{
    keepPending_ = false;
    keptUserEdited_ = userEdited_;
    keptRevision_ = revision_;
}

void TMemo::SetText(std::string_view text)
{
    BeforeWholeWrite();
    userEdited_ = false;
    text_.assign(text);
    ++revision_;
    Changed();
}

void TMemo::TakeText(std::string&& text)
{
    BeforeWholeWrite();
    userEdited_ = false;
    text_.assign(std::move(text));
    ++revision_;
    Changed();
}

bool TMemo::FollowsEdit(const nuvik::TextView& text, const nuvik::TextEdit& edit) const
{
    return !userEdited_ && edit.pos + edit.removed <= text_.size() &&
           text_.size() - edit.removed + edit.inserted.size() == text.size();
}

void TMemo::SetText(const nuvik::TextView& text, const nuvik::TextEdit& edit)
{
    // Every step of a long run comes here: it applies the edit alone and does nothing else.
    if (keepPending_ || !FollowsEdit(text, edit)) {
        WriteOnce(text, edit);
        return;
    }
    if (edit.changesNothing())
        return;
    text_.apply(edit);
    ++revision_;
    Changed();
}

void TMemo::WriteOnce(const nuvik::TextView& text, const nuvik::TextEdit& edit)
{
    if (FollowsEdit(text, edit)) {
        if (edit.changesNothing())
            return;
        KeepAt(edit.pos);
        text_.apply(edit);
    } else {
        BeforeWholeWrite();
        text_.assign(text);
    }
    userEdited_ = false;
    ++revision_;
    Changed();
}

void TEdit::SetText(std::string_view text)
{
    SetShortText(text_, text);
    Changed();
}

}  // namespace vcl
