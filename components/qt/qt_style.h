// The designed fonts and colours, mapped to what Qt can show on this system.
#pragma once

#include <QColor>
#include <QFont>

#include "components/controls.h"

namespace vcl::qt {

// Registers metric-compatible faces under the designed names, once.
void RegisterFontSubstitutes();

QFont FontOf(TFontRole role);
QColor ColorOf(TColor color);

}  // namespace vcl::qt
