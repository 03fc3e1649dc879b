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

void TMemo::SetText(std::string_view text)
{
    userEdited_ = false;
    text_.assign(text);
    ++revision_;
    Changed();
}

void TMemo::TakeText(std::string&& text)
{
    userEdited_ = false;
    text_.assign(std::move(text));
    ++revision_;
    Changed();
}

void TMemo::SetText(const nuvik::TextView& text, const nuvik::TextEdit& edit)
{
    const bool followsEdit = !userEdited_ && edit.pos + edit.removed <= text_.size() &&
                             text_.size() - edit.removed + edit.inserted.size() == text.size();
    userEdited_ = false;
    if (followsEdit) {
        if (edit.changesNothing())
            return;
        text_.apply(edit);
    } else {
        text_.assign(text);
    }
    ++revision_;
    Changed();
}

void TEdit::SetText(std::string_view text)
{
    SetShortText(text_, text);
    Changed();
}

}  // namespace vcl
