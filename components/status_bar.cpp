// Status panels.
#include "status_bar.h"

namespace vcl {

void TStatusBar::SetPanelText(std::size_t index, std::string_view text)
{
    std::string& panel = panels_.at(index).Text;
    if (panel == text)
        return;
    panel.assign(text);
    Changed();
}

}  // namespace vcl
