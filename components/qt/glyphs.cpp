// Loading glyph pairs and the icon from the resource ":/glyphs".
#include "components/qt/glyphs.h"

#include <QBitmap>
#include <QPixmap>

namespace vcl::qt {
namespace {

// The pictures' olive background is transparent.
QPixmap Loaded(const QString& path)
{
    QPixmap picture(path);
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(QColor(128, 128, 0), Qt::MaskInColor));
    return picture;
}

}  // namespace

QIcon GlyphIcon(std::string_view name)
{
    const QPixmap pair = Loaded(QStringLiteral(":/glyphs/%1.xpm").arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))));
    if (pair.isNull())
        return {};
    const int side = pair.height();
    QIcon icon;
    icon.addPixmap(pair.copy(0, 0, side, side), QIcon::Normal);
    icon.addPixmap(pair.width() >= 2 * side ? pair.copy(side, 0, side, side) : pair, QIcon::Disabled);
    return icon;
}

QIcon ApplicationIcon()
{
    return QIcon(Loaded(QStringLiteral(":/glyphs/nuvikcode.xpm")));
}

}  // namespace vcl::qt
