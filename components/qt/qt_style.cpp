// Fonts and colours of the design.
#include "components/qt/qt_style.h"

#include <QApplication>
#include <QPalette>

namespace vcl::qt {

void RegisterFontSubstitutes()
{
    // MS Sans Serif, Courier New and Times New Roman are Windows fonts; the
    // Liberation faces share their metrics, so texts keep their sizes.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

QFont FontOf(TFontRole role)
{
    struct Design {
        const char* face;
        int pixels;
        bool bold;
        bool italic;
    };
    Design d{"MS Sans Serif", 11, false, false};
    switch (role) {
    case TFontRole::Window: break;
    case TFontRole::Box: d = {"Courier New", 16, true, false}; break;
    case TFontRole::Label: d = {"Times New Roman", 13, true, true}; break;
    case TFontRole::Heading: d = {"Times New Roman", 19, true, true}; break;
    case TFontRole::Table: d = {"Courier New", 19, true, false}; break;
    }
    QFont font(d.face);
    font.setPixelSize(d.pixels);
    font.setBold(d.bold);
    font.setItalic(d.italic);
    return font;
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

}  // namespace vcl::qt
