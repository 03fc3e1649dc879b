// A text too wide for its field: its start, ended by "…", with the whole text for a tooltip.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace components::qt {

struct ElidedText {
    QString shown;
    QString toolTip;  // empty when the text fits
};

// A number's tooltip groups its digits in thousands, as German does (66.072.235).
ElidedText ElideToWidth(const QString& text, const QFontMetrics& metrics, int width);

// "66072235" as "66.072.235"; any other text as it stands.
QString GroupedInThousands(const QString& text);

}  // namespace components::qt
