// Status panels.
#include "components/status_bar.h"

namespace components {

// Sets one panel's text and reports the change; a bad index throws.
void TStatusBar::SetPanelText(std::size_t index, std::string_view text)
{
    SetShortText(panels_.at(index).Text, text);
    Changed();
}

}  // namespace components
