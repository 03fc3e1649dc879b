// Turning XPM data into icons; the pictures' olive background is transparent.
#include "components/qt/glyphs.h"

#include <QBitmap>
#include <QPixmap>

namespace components::qt {
namespace {

// Loads an XPM picture as a masked pixmap, which GlyphIcon cuts into button states and IconOf uses
// whole. A null or unreadable picture ends as an empty icon.
QPixmap Loaded(TXpmData picture)
{
    if (picture == nullptr)
        return {};
    QPixmap pixmap(picture);
    if (!pixmap.isNull())
        pixmap.setMask(pixmap.createMaskFromColor(QColor(128, 128, 0), Qt::MaskInColor));
    return pixmap;
}

}  // namespace

QIcon GlyphIcon(TXpmData glyph)
{
    const QPixmap pair = Loaded(glyph);
    if (pair.isNull())
        return {};
    const int side = pair.height();
    QIcon icon;
    icon.addPixmap(pair.copy(0, 0, side, side), QIcon::Normal);
    // A 32 by 16 picture gives two squares of 16; a 16 by 16 one serves both states.
    icon.addPixmap(pair.width() >= 2 * side ? pair.copy(side, 0, side, side) : pair, QIcon::Disabled);
    return icon;
}

QIcon IconOf(TXpmData picture) { return QIcon(Loaded(picture)); }

}  // namespace components::qt
