// Text boxes and edit fields.
#include "components/text_controls.h"

#include "components/form.h"

namespace components {

// Collapses a burst of user changes in a box into one queued form event that raises the handlers,
// and holds the text reads and writes too long for the class.
TMemo::TMemo(std::string name, TWinControl* parent, TRect bounds) : TControl(std::move(name), parent, bounds)
{
    box_.onOwnerChange = [this](const TextEditor::Change& change) { UserChanged(change.edit != nullptr); };
}

void TMemo::UserChanged(bool edited)
{
    if (!OnChange && !OnSelectionChange)
        return;
    // Merged before the early return, so an edit that follows a caret move still raises OnChange
    // from the event already queued.
    changePending_ = changePending_ || edited;
    if (std::exchange(eventPending_, true))
        return;  // raised once, when it runs
    if (TForm* form = FormOf(*this))
        form->PostEvent([this](TObject*) { RaisePending(); }, this);
    else
        eventPending_ = false;
}

void TMemo::RaisePending()
{
    // Cleared before the handlers run, so a user change reported during them queues a new event.
    eventPending_ = false;
    if (std::exchange(changePending_, false) && OnChange)
        OnChange(this);
    if (OnSelectionChange)
        OnSelectionChange(this);
}

TMemo::~TMemo() { box_.onOwnerChange = nullptr; }

void TMemo::ReadText(std::string& into) const
{
    const nuvik::TextView text = document_.Contents();
    into.assign(text.head);
    into.append(text.tail);
}

void TEdit::SetText(std::string_view text)
{
    SetShortText(text_, text);
    Changed();
}

}  // namespace components
