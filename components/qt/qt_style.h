// Fonts and colours of the components, mapped to what Qt can show on this system.
#pragma once

#include <QColor>
#include <QFont>

#include "components/controls.h"

namespace components::qt {

// Registers metric-compatible faces under the names a design uses, once.
void RegisterFontSubstitutes();

QFont FontOf(const TFont& font);
QColor ColorOf(TColor color);

}  // namespace components::qt
