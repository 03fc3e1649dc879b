// Fonts and colours of the components.
#include "components/qt/qt_style.h"

#include <QApplication>
#include <QPalette>

#include "components/font_faces.h"

namespace components::qt {

void RegisterFontSubstitutes()
{
    for (const FaceSubstitute& face : MetricCompatibleFaces)
        QFont::insertSubstitution(
            QString::fromLatin1(face.designed.data(), static_cast<qsizetype>(face.designed.size())),
            QString::fromLatin1(face.standIn.data(), static_cast<qsizetype>(face.standIn.size())));
}

QFont FontOf(const TFont& font)
{
    QFont shown = font.Name.empty()
                      ? QApplication::font()
                      : QFont(QString::fromLatin1(font.Name.data(), static_cast<qsizetype>(font.Name.size())));
    // A Height of zero or less keeps the size the font already has, as setPixelSize needs a
    // positive number.
    if (font.Height > 0)
        shown.setPixelSize(font.Height);
    shown.setBold(font.Style.Bold);
    shown.setItalic(font.Style.Italic);
    return shown;
}

QColor ColorOf(TColor color)
{
    const QPalette palette = QApplication::palette();
    switch (color) {
    case TColor::Default: return {};
    case TColor::ButtonFace: return palette.color(QPalette::Button);
    case TColor::Window: return palette.color(QPalette::Base);
    case TColor::WindowText: return palette.color(QPalette::WindowText);
    case TColor::Navy: return {0, 0, 128};
    case TColor::Yellow: return {255, 255, 0};
    case TColor::Green: return {0, 128, 0};
    case TColor::White: return {255, 255, 255};
    case TColor::Red: return {255, 0, 0};
    case TColor::Maroon: return {128, 0, 0};
    }
    return {};
}

}  // namespace components::qt
