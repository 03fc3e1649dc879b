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
    keeping_ = true;
    kept_.reset();
}

void TMemo::DropKeptText()
{
    keeping_ = false;
    kept_.reset();
    box_.DropSetAside();
}

void TMemo::RestoreKeptText()
{
    keeping_ = false;
    if (!kept_)
        return;
    text_ = std::move(*kept_);
    kept_.reset();
    userEdited_ = keptUserEdited_;
    ++revision_;
    box_.TextRestored(keptRevision_);
    Changed();
}

void TMemo::BeforeWrite(bool whole)
{
    if (!keeping_ || kept_)
        return;
    if (whole) {
        kept_.emplace(std::move(text_));
        text_ = GapText();
    } else {
        kept_.emplace(text_);  // may run out of memory: then before anything changed
    }
    keptUserEdited_ = userEdited_;
    keptRevision_ = revision_;
}

void TMemo::SetText(std::string_view text)
{
    BeforeWrite(true);
    userEdited_ = false;
    text_.assign(text);
    ++revision_;
    Changed();
}

void TMemo::TakeText(std::string&& text)
{
    BeforeWrite(true);
    userEdited_ = false;
    text_.assign(std::move(text));
    ++revision_;
    Changed();
}

void TMemo::SetText(const nuvik::TextView& text, const nuvik::TextEdit& edit)
{
    const bool followsEdit = !userEdited_ && edit.pos + edit.removed <= text_.size() &&
                             text_.size() - edit.removed + edit.inserted.size() == text.size();
    if (followsEdit && edit.changesNothing()) {
        userEdited_ = false;
        return;
    }
    BeforeWrite(!followsEdit);
    userEdited_ = false;
    if (followsEdit)
        text_.apply(edit);
    else
        text_.assign(text);
    ++revision_;
    Changed();
}

void TEdit::SetText(std::string_view text)
{
    SetShortText(text_, text);
    Changed();
}

}  // namespace vcl
