// Writes what the page takes from the window's design when it is built: the pictures for its
// style sheet (every button's glyph, enabled and disabled, and the icon, each a custom property
// named by its pixels and holding the picture as SVG data, where the page's views look for it),
// and the faces the page waits for before it starts, so that the text boxes measure the faces
// they draw with.
// and the icon's pixels, from which the build makes the web app's icons.
//   page_design CSS-FILE FACES-FILE ICON.pam
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "components/bit_button.h"
#include "components/control_visitor.h"
#include "components/headless_platform.h"

#include "components/web/css_values.h"
#include "components/web/style_pictures.h"

#include "ui/nuvikcode_unit.h"

namespace {

using namespace components;
using namespace components::web;

void Add(std::map<std::string, std::string>& declarations, const RgbaImage& image)
{
    if (image.width > 0)
        declarations.emplace(PictureProperty(image), PictureDeclaration(image));
}

// A JSON string of a CSS font, which holds no quotation marks but single ones, and no backslash.
std::string Quoted(const std::string& font) { return '"' + font + '"'; }

bool Write(const char* path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        std::fprintf(stderr, "page_design: %s kann nicht geschrieben werden\n", path);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: page_design CSS-DATEI SCHRIFTEN-DATEI ICON.pam\n");
        return 2;
    }
    // The window as the page builds it, with no views: its design holds the pictures and fonts.
    TApplication application(std::make_unique<HeadlessPlatform>(), "nuvikcode_project");
    application.CreateForm(nuvikcode_unit::Form1);
    std::map<std::string, std::string> declarations;  // by property, each picture once
    std::set<std::string> faces{CssFont(nuvikcode_unit::Form1->Font())};
    const RgbaImage icon = DecodeXpm(nuvikcode_unit::Form1->Icon);
    Add(declarations, icon);
    ForEachControl(*nuvikcode_unit::Form1, [&faces](TControl& c) { faces.insert(CssFont(c.Font())); });
    for (const TBitBtn* button : ControlsOfClass<TBitBtn>(*nuvikcode_unit::Form1)) {
        const GlyphPictures pictures = GlyphPicturesOf(button->Glyph);
        Add(declarations, pictures.enabled);
        Add(declarations, pictures.disabled);
    }

    std::string css = "  :root {\n    " + BoxGeometryCss() + "\n";
    for (const auto& [property, declaration] : declarations)
        css += "    " + declaration + "\n";
    css += "  }\n";
    std::string json = "[";
    for (const std::string& face : faces)
        json += (json.size() > 1 ? ", " : "") + Quoted(face);
    json += "]";
    // The icon as a netpbm PAM, which needs no library to write or to read.
    std::string pam = "P7\nWIDTH " + std::to_string(icon.width) + "\nHEIGHT " + std::to_string(icon.height) +
                      "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    pam.append(icon.pixels.begin(), icon.pixels.end());
    return Write(argv[1], css) && Write(argv[2], json) && Write(argv[3], pam) ? 0 : 1;
}
