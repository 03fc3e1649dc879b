// The design's sizes, fonts and colours as CSS.
#include "components/web/css_values.h"

#include <cstdio>

#include "components/font_faces.h"

namespace vcl::web {

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

std::string Px(double pixels)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3fpx", pixels);
    return text;
}

std::string CssFont(const TFont& font)
{
    std::string face = font.Name.empty() ? "Liberation Sans" : font.Name;
    for (const FaceSubstitute& substitute : MetricCompatibleFaces)
        if (substitute.designed == face)
            face = substitute.standIn;
    const bool mono = face == "Liberation Mono";
    std::string css;
    if (font.Style.Italic)
        css += "italic ";
    if (font.Style.Bold)
        css += "bold ";
    css += Px(font.Height > 0 ? font.Height : 11);
    css += " '" + face + "', " + (mono ? "monospace" : face == "Liberation Serif" ? "serif" : "sans-serif");
    return css;
}

std::string CssColour(TColor colour)
{
    switch (colour) {
    case TColor::Default: return {};
    case TColor::ButtonFace: return "#f0f0f0";
    case TColor::Window: return "#ffffff";
    case TColor::WindowText: return "#000000";
    case TColor::Navy: return "#000080";
    case TColor::Yellow: return "#ffff00";
    case TColor::Green: return "#008000";
    case TColor::White: return "#ffffff";
    case TColor::Red: return "var(--red)";  // the style sheet has it darker where more contrast is asked
    case TColor::Maroon: return "#800000";
    }
    return {};
}

}  // namespace vcl::web
