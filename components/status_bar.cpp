// Status panels.
#include "components/status_bar.h"

namespace vcl {

void TStatusBar::SetPanelText(std::size_t index, std::string_view text)
{
    panels_.at(index).Text.assign(text);
    Changed();
}

}  // namespace vcl
