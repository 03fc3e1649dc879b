// Makes the icon theme's pictures from the window's one icon file: each size scaled up from
// the 32 x 32 original by nearest neighbour, so that its pixels stay sharp, olive made transparent.
//   icon_sizes ICON.xpm OUTPUT-DIR NAME SIZE...   writes OUTPUT-DIR/SIZExSIZE/apps/NAME.png
#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fputs("Aufruf: icon_sizes ICON.xpm AUSGABE-ORDNER NAME GR\xC3\x96SSE...\n", stderr);
        return 2;
    }
    QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "icon_sizes: %s ist kein lesbares Bild\n", argv[1]);
        return 1;
    }
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (icon.pixel(x, y) == qRgb(128, 128, 0))
                icon.setPixel(x, y, qRgba(0, 0, 0, 0));
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, QString::fromLocal8Bit(argv[3]));
        if (size <= 0 || !QDir().mkpath(dir) ||
            !icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file, "PNG")) {
            std::fprintf(stderr, "icon_sizes: %s kann nicht geschrieben werden\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
