// Eliding at the end, never at the start, so that a number is never read without its leading digits.
#include "components/qt/elided_text.h"

#include <algorithm>

namespace components::qt {

QString GroupedInThousands(const QString& text)
{
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return text;
    QString grouped = text;
    for (qsizetype at = grouped.size() - 3; at > 0; at -= 3)
        grouped.insert(at, u'.');
    return grouped;
}

ElidedText ElideToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return {text, {}};
    return {metrics.elidedText(text, Qt::ElideRight, std::max(width, 0)), GroupedInThousands(text)};
}

}  // namespace components::qt
