// The design's sizes, fonts and colours as CSS.
#include "components/web/css_values.h"

#include <cstdio>
#include <string_view>

#include "components/font_faces.h"
#include "components/text_box_control.h"

namespace components::web {

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

std::string Px(double pixels)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3fpx", pixels);
    return text;
}

namespace {

// The faces the page brings: the Liberation faces that stand in for the design's, cut down to
// Windows-1252 and renamed (web/subset_font.py), with the generic family each falls back to.
struct PageFace {
    std::string_view standIn;
    std::string_view brought;
    std::string_view generic;
};
constexpr PageFace PageFaces[] = {
    {"Liberation Mono", "NUVIK Mono", "monospace"},
    {"Liberation Serif", "NUVIK Serif", "serif"},
    {"Liberation Sans", "NUVIK Sans", "sans-serif"},
};

}  // namespace

std::string CssFamilyOfStandIn(std::string_view standIn)
{
    const PageFace* brought = &PageFaces[2];
    for (const PageFace& f : PageFaces)
        if (f.standIn == standIn)
            brought = &f;
    return "'" + std::string(brought->brought) + "', " + std::string(brought->generic);
}

std::string CssFont(const TFont& font)
{
    std::string_view face = font.Name.empty() ? "Liberation Sans" : std::string_view(font.Name);
    for (const FaceSubstitute& substitute : MetricCompatibleFaces)
        if (substitute.designed == face)
            face = substitute.standIn;
    std::string css;
    if (font.Style.Italic)
        css += "italic ";
    if (font.Style.Bold)
        css += "bold ";
    css += Px(font.Height > 0 ? font.Height : 11);
    css += " " + CssFamilyOfStandIn(face);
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

std::string BoxGeometryCss()
{
    return "--box-border: " + Px(BoxBorder) + "; --box-scroll-bar: " + Px(ScrollBarRoom) +
           "; --box-margin: " + Px(TextBoxControl::Margin) + "; --box-caret: " + Px(TextBoxControl::CaretWidth) + ";";
}

}  // namespace components::web
