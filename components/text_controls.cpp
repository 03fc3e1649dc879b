// Text boxes and edit fields.
#include "components/text_controls.h"

namespace components {

TMemo::TMemo(std::string name, TWinControl* parent, TRect bounds) : TControl(std::move(name), parent, bounds) {}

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
